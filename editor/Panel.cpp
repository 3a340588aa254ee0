/*
 * Draws the person display: a grid with one icon per possible person, placed from the processor's
 * person positions and shown only up to the current population. A press selects the icon under the
 * pointer whose centre is nearest, and a drag moves the selected icon and writes its position back
 * to the processor, with y counted upward from the bottom. The processor holds the selection and
 * positions; resize, paint and each press read them again. The selected icon waves on a frame
 * timer while every other stops, and each paint fades the icons crowding the selected one.
 */
#include "editor/Panel.h"

#include "BinaryData.h"
#include "core/VelmoraAudioProcessor.h"

namespace
{
const juce::Colour backgroundColour (16, 27, 41);
const juce::Colour oddEighthColour (21, 32, 66);
const juce::Colour evenEighthColour (36, 52, 66);

// A waving icon's frame period: ten frames a second.
constexpr int frameMilliseconds = 100;
// How far beyond the selected icon's bounds other icons still fade.
constexpr int fadeMargin = 20;

// The drawings' 60 : 44 proportion at full size.
constexpr float fullIconWidth = 61.363636f;
constexpr float fullIconHeight = 45.0f;

// Kept squared: the press search only compares distances, and the fade uses the squared value as
// it is.
int squaredDistance (juce::Point<int> a, juce::Point<int> b)
{
    const auto d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The timer is stopped and started again so the next frame comes one full period from now.
void restartWaving (Zombie& icon)
{
    icon.animating = true;
    icon.stopTimer();
    icon.startTimer (frameMilliseconds);
}
} // namespace

Panel::Panel (VelmoraAudioProcessor& processor) : audioProcessor (&processor)
{
    // The order sets the drawing indices; a resource that fails to parse adds a null entry, which
    // IconImages::has reports.
    for (const auto& [data, size] : { std::pair { BinaryData::ZombiePunk_svg, BinaryData::ZombiePunk_svgSize },
                                      std::pair { BinaryData::ZombieWave1_svg, BinaryData::ZombieWave1_svgSize },
                                      std::pair { BinaryData::ZombieWave2_svg, BinaryData::ZombieWave2_svgSize },
                                      std::pair { BinaryData::ZombieWave3_svg, BinaryData::ZombieWave3_svgSize } })
        drawables.add (juce::Drawable::createFromImageData (data, (size_t) size));

    for (int i = 0; i < maxPersons; ++i)
    {
        // Every icon renders through the one shared drawableImages cache.
        auto* icon = zombies.add (new Zombie (drawableImages));
        const auto position = audioProcessor->getPersonXY (i);
        // These bounds are provisional; resized replaces them for each icon within the population.
        icon->setBounds ((int) (position.x * scale), (int) (position.y * scale), 40, 32);
        // Icons ignore the mouse so that presses and drags reach the panel's own handlers.
        icon->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (icon);
    }
}

Panel::~Panel() = default;

void Panel::selectPerson (int index)
{
    // An index outside the icons changes nothing, not even the waving of others.
    if (! isIcon (index))
        return;

    restartWaving (*zombies[index]);
    zombies[index]->repaint();

    for (int i = 0; i < maxPersons; ++i)
    {
        auto* icon = zombies[i];
        if (i != index && icon->animating)
        {
            icon->animating = false;
            icon->stopTimer();
            icon->repaint();
        }
    }
}

void Panel::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Scale 1 gives 61 x 45 icons, scale 0.5 gives 30 x 22.
    zombieWidth = (int) (scale * fullIconWidth);
    zombieHeight = (int) (scale * fullIconHeight);

    const auto population = audioProcessor->getPopulation();

    for (int i = 0; i < population; ++i)
    {
        const auto position = audioProcessor->getPersonXY (i);
        const auto centreX = position.x * w;
        // The stored y grows upward, screen y downward, hence the flip.
        const auto centreY = (1.0f - position.y) * h;
        auto* icon = zombies[i];
        // The halves are integer-divided, so a 61-pixel icon at centre x 100 starts at 70.
        icon->setBounds ((int) (centreX - (float) (zombieWidth / 2)), (int) (centreY - (float) (zombieHeight / 2)),
                         zombieWidth, zombieHeight);
        icon->setVisible (true);
    }

    // Icons past the population are hidden, not removed, so their positions come back when the
    // population grows.
    for (int i = population; i < maxPersons; ++i)
        zombies[i]->setVisible (false);
}

void Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Lines at every eighth, the odd ones darker.
    const auto stepX = w / 8.0f;
    int line = 1;
    // Lines fall at each eighth of the width, truncated to whole pixels; the second pass does the
    // same for the height.
    for (auto x = stepX; x < w; x += stepX, ++line)
    {
        g.setColour ((line % 2) != 0 ? oddEighthColour : evenEighthColour);
        g.drawVerticalLine ((int) x, 0.0f, h);
    }

    const auto stepY = h / 8.0f;
    line = 1;
    for (auto y = stepY; y < h; y += stepY, ++line)
    {
        g.setColour ((line % 2) != 0 ? oddEighthColour : evenEighthColour);
        g.drawHorizontalLine ((int) y, 0.0f, w);
    }

    // Fading runs on every paint, so it follows any change of selection or position that causes a
    // repaint.
    fadeIconsNear (audioProcessor->getPersonSelected(), audioProcessor->getPopulation());
}

void Panel::fadeIconsNear (int selected, int population)
{
    // The selected-person parameter reaches one past the last icon; that selects no icon.
    if (! isIcon (selected))
        return;

    // Icons close around the selected one fade, so it stays in sight.
    const auto near = zombies[selected]->getBounds().expanded (fadeMargin);
    const auto centre = near.getCentre();

    for (int i = 0; i < population; ++i)
    {
        if (i == selected)
            continue;

        auto* icon = zombies[i];
        const auto iconCentre = icon->getBounds().getCentre();
        // Inside the margin, alpha is the squared centre distance over 1000, capped at 1: an icon
        // 20 pixels away gets 0.4, one about 32 or more away stays opaque.
        const auto newAlpha = near.contains (iconCentre)
                                ? juce::jmin (1.0f, 0.001f * (float) squaredDistance (iconCentre, centre))
                                : 1.0f;

        // Only icons whose alpha changed repaint.
        if (newAlpha != icon->alpha)
        {
            icon->alpha = newAlpha;
            icon->repaint();
        }
    }
}

void Panel::mouseDown (const juce::MouseEvent& event)
{
    const auto population = audioProcessor->getPopulation();
    const auto press = event.getPosition();

    // Of the icons under the press, the one whose centre is nearest; the lower index on a tie.
    int picked = -1;
    // The starting bound means a centre 100 or more pixels from the press is never picked.
    int best = 10000;
    for (int i = 0; i < population; ++i)
    {
        const auto bounds = zombies[i]->getBounds();
        if (! bounds.contains (press))
            continue;

        const auto distance = squaredDistance (press, bounds.getCentre());
        if (distance < best)
        {
            best = distance;
            picked = i;
        }
    }

    // A press that hits no icon leaves the selection as it was.
    if (picked >= 0)
    {
        restartWaving (*zombies[picked]);
        audioProcessor->setPersonSelected (picked);
    }

    // A drag moves the selected icon from where it stands, wherever the press was.
    const auto selected = audioProcessor->getPersonSelected();
    // The anchor is the selected icon's centre, so the drag offset moves the icon from where it
    // stands.
    if (isIcon (selected))
        dragAnchor = zombies[selected]->getBounds().getCentre();
}

void Panel::mouseDrag (const juce::MouseEvent& event)
{
    const auto selected = audioProcessor->getPersonSelected();
    if (! isIcon (selected))
        return;

    // The icon's centre stays on the display.
    const auto halfWidth = zombieWidth / 2;
    const auto halfHeight = zombieHeight / 2;
    // Panel 556 x 439 with 61 x 45 icons gives halves 30 and 22 and an allowed area of (-30, -22,
    // 616, 483), which keeps the centre between 0 and 555 across.
    const juce::Rectangle<int> allowed (-halfWidth, -halfHeight, juce::jmax (0, getWidth() + 2 * halfWidth),
                                        juce::jmax (0, getHeight() + 2 * halfHeight));

    const auto offset = event.getOffsetFromDragStart();
    const auto wanted = juce::Rectangle<int> (dragAnchor.x + offset.x - halfWidth, dragAnchor.y + offset.y - halfHeight,
                                              zombieWidth, zombieHeight);
    const auto placed = wanted.constrainedWithin (allowed);
    zombies[selected]->setBounds (placed);

    const auto centre = placed.getCentre();
    // The position is stored as a fraction of the panel's size, with y measured upward.
    audioProcessor->setPersonXY (selected, { (float) centre.x / (float) getWidth(),
                                             1.0f - (float) centre.y / (float) getHeight() });
}
