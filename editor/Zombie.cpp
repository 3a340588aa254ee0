#include "editor/Zombie.h"

Zombie::Zombie (const juce::OwnedArray<juce::Drawable>& sharedDrawables) : drawables (sharedDrawables)
{
}

Zombie::~Zombie()
{
    stopTimer();
}

void Zombie::paint (juce::Graphics& g)
{
    if (drawables[0] == nullptr)
        return;

    auto* drawing = animating ? drawables[frameSequence[frameIndex]] : drawables[0];
    const auto opacity = animating ? 1.0f : alpha;
    if (drawing == nullptr)
        return;

    // The drawings are shared by all icons, so each icon fits the transform to itself.
    drawing->setTransformToFit (getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    drawing->draw (g, opacity);
}

void Zombie::timerCallback()
{
    if (animating)
        frameIndex = (frameIndex + 1) % frameCount;

    repaint();
}
