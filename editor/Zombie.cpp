/*
 * Paints one icon and, when animating, moves it one frame on each timer tick; idle it draws frame
 * 0 at the display's alpha.
 */
#include "editor/Zombie.h"

Zombie::Zombie (IconImages& sharedDrawings) : drawings (sharedDrawings)
{
}

Zombie::~Zombie()
{
    stopTimer();
}

void Zombie::paint (juce::Graphics& g)
{
    // Without the standing figure nothing is drawn.
    if (! drawings.has (0))
        return;

    // Idle icons show frame 0, the standing figure; animating ones show entries 1 to 3 of the
    // sequence.
    const auto index = animating ? frameSequence[frameIndex] : 0;
    const auto& image = drawings.get (index, getWidth(), getHeight(), g.getInternalContext().getPhysicalPixelScaleFactor());
    if (! image.isValid())
        return;

    g.setOpacity (animating ? 1.0f : alpha);
    g.drawImage (image, getLocalBounds().toFloat());
}

void Zombie::timerCallback()
{
    if (animating)
        frameIndex = (frameIndex + 1) % frameCount;

    repaint();
}
