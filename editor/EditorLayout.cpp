#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/VelmoraAudioProcessor.h"

namespace
{
// Around the layout when a host gives the window another shape: the chassis' darkest shade.
const juce::Colour groundColour (0xff0c1117);

// The selected person's knobs, in row order, in background pixels; each 53 x 53.
constexpr float personKnobSize = 53.0f;
const juce::Point<float> personKnobPlaces[] = {
    { 604.5f, 139.5f }, { 692.5f, 139.5f }, { 764.5f, 139.5f }, { 604.5f, 251.5f },
    { 692.5f, 251.5f }, { 764.5f, 251.5f }, { 604.5f, 361.5f }, { 708.5f, 361.5f },
};
} // namespace

juce::Rectangle<int> VelmoraAudioProcessorEditor::getLayoutArea() const
{
    const auto bounds = getLocalBounds();
    const auto width = bounds.getWidth();
    const auto height = bounds.getHeight();

    // Hosts and the constrainer round the ratio to whole pixels: within one, the window is the
    // layout's. (The products compare width / height with baseWidth / baseHeight exactly.)
    const auto widthTimesBaseHeight = (juce::int64) width * baseHeight;
    const auto heightTimesBaseWidth = (juce::int64) height * baseWidth;
    auto area = bounds;

    if (std::abs (widthTimesBaseHeight - heightTimesBaseWidth) >= baseWidth)
    {
        if (widthTimesBaseHeight > heightTimesBaseWidth)
            area.setWidth (juce::roundToInt ((double) heightTimesBaseWidth / baseHeight));
        else
            area.setHeight (juce::roundToInt ((double) widthTimesBaseHeight / baseWidth));
    }

    // Beyond full size the artwork would only blur.
    if (area.getWidth() > baseWidth)
        area.setSize (baseWidth, baseHeight);

    return bounds.withSizeKeepingCentre (area.getWidth(), area.getHeight());
}

void VelmoraAudioProcessorEditor::resized()
{
    // Every rectangle is in background pixels, scaled by the layout's width and placed from
    // its corner; each number is rounded on its own, an exact half to the even neighbour.
    const auto area = getLayoutArea();
    const auto scale = (float) area.getWidth() / (float) baseWidth;
    const auto place = [scale, origin = area.getPosition()] (juce::Component& component, float x, float y, float w, float h)
    {
        component.setBounds (origin.x + juce::roundToInt (x * scale), origin.y + juce::roundToInt (y * scale),
                             juce::roundToInt (w * scale), juce::roundToInt (h * scale));
    };

    place (wetKnob, 942.5f, 526.5f, 53, 53);
    place (dryKnob, 839.5f, 526.5f, 53, 53);
    place (randLowerKnob, 322.5f, 565.5f, 43, 43);
    place (randUpperKnob, 394.5f, 565.5f, 43, 43);
    place (soloButton, 649, 66, 48, 28);
    place (spreadKnob, 512.5f, 526.5f, 53, 53);
    place (pitchAllKnob, 621.5f, 526.5f, 53, 53);
    place (reverbWetKnob, 871.5f, 80.5f, 53, 53);
    place (reverbSizeKnob, 942.5f, 80.5f, 53, 53);
    place (reverbLowCutKnob, 871.5f, 224.5f, 53, 53);
    place (reverbHighCutKnob, 942.5f, 224.5f, 53, 53);
    place (axisBox, 156, 487, 298, 28);
    place (selectedLabel, 706, 66, 48, 28);

    // The display sizes its icons from the scale when its bounds change.
    personDisplay->scale = scale;
    place (*personDisplay, 6, 6, 556, 439);

    place (nextPersonButton, 793, 66, 28, 28);
    place (prevPersonButton, 761, 66, 28, 28);
    place (addPersonButton, 104, 488, 28, 28);
    place (removePersonButton, 73, 488, 28, 28);
    place (populationLabel, 17, 488, 48, 28);
    place (activeButton, 738, 545, 32, 16);
    place (bassCutButton, 786, 545, 32, 16);
    place (randomiseButton, 161, 560, 104, 28);
    place (randomiseWhatBox, 25, 592, 240, 28);
    place (randomiseAllToggle, 25, 560, 120, 28);
    place (clipLed, 909, 543, 20, 20);
    place (prevProgramButton, 90, 666, 28, 28);
    place (nextProgramButton, 122, 666, 28, 28);
    place (programNameLabel, 160, 666, 300, 28);
    place (presetsButton, 13, 666, 70, 28);

    // The rows are still being built while the constructor sizes the window.
    if (personRows.size() == maxPersons && juce::isPositiveAndBelow (selectedCache, personRows.size()))
    {
        const auto knobs = knobsOf (*personRows[selectedCache]);
        for (size_t k = 0; k < knobs.size(); ++k)
            if (knobs[k]->isVisible())
                place (*knobs[k], personKnobPlaces[k].x, personKnobPlaces[k].y, personKnobSize, personKnobSize);
    }

    // The window keeps its size from one opening to the next, at the layout's shape; sizing
    // during construction (not yet visible) is not stored.
    if (isVisible())
        audioProcessor.uiHeight = area.getHeight();
}

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto area = getLayoutArea();

    {
        const juce::Graphics::ScopedSaveState outsideTheLayout (g);
        g.excludeClipRegion (area);
        g.fillAll (groundColour);
    }

    g.drawImage (images[background], area.toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

void VelmoraAudioProcessorEditor::showSelectedPersonKnobs()
{
    for (int i = 0; i < personRows.size(); ++i)
        for (auto* knob : knobsOf (*personRows[i]))
            knob->setVisible (i == selectedCache);
}
