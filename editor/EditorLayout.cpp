#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/VelmoraAudioProcessor.h"
#include "editor/LayoutRectangles.h"

namespace
{
namespace layout = velmora::layout;

// Around the layout when a host gives the window another shape: the chassis' darkest shade.
const juce::Colour groundColour (0xff0c1117);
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
    const auto place = [scale, origin = area.getPosition()] (juce::Component& component, layout::Box box)
    {
        component.setBounds (origin.x + juce::roundToInt (box.x * scale), origin.y + juce::roundToInt (box.y * scale),
                             juce::roundToInt (box.width * scale), juce::roundToInt (box.height * scale));
    };

    place (wetKnob, layout::wetKnob);
    place (dryKnob, layout::dryKnob);
    place (randLowerKnob, layout::randLowerKnob);
    place (randUpperKnob, layout::randUpperKnob);
    place (soloButton, layout::soloButton);
    place (spreadKnob, layout::spreadKnob);
    place (pitchAllKnob, layout::pitchAllKnob);
    place (reverbWetKnob, layout::reverbWetKnob);
    place (reverbSizeKnob, layout::reverbSizeKnob);
    place (reverbLowCutKnob, layout::reverbLowCutKnob);
    place (reverbHighCutKnob, layout::reverbHighCutKnob);
    place (axisBox, layout::axisBox);
    place (selectedLabel, layout::selectedLabel);

    // The display sizes its icons from the scale when its bounds change.
    personDisplay->scale = scale;
    place (*personDisplay, layout::personDisplay);

    place (nextPersonButton, layout::nextPersonButton);
    place (prevPersonButton, layout::prevPersonButton);
    place (addPersonButton, layout::addPersonButton);
    place (removePersonButton, layout::removePersonButton);
    place (populationLabel, layout::populationLabel);
    place (activeButton, layout::activeButton);
    place (bassCutButton, layout::bassCutButton);
    place (randomiseButton, layout::randomiseButton);
    place (randomiseWhatBox, layout::randomiseWhatBox);
    place (randomiseAllToggle, layout::randomiseAllToggle);
    place (clipLed, layout::clipLed);
    place (prevProgramButton, layout::prevProgramButton);
    place (nextProgramButton, layout::nextProgramButton);
    place (programNameLabel, layout::programNameLabel);
    place (presetsButton, layout::presetsButton);

    // The rows are still being built while the constructor sizes the window.
    if (personRows.size() == maxPersons && juce::isPositiveAndBelow (selectedCache, personRows.size()))
    {
        const auto knobs = knobsOf (*personRows[selectedCache]);
        for (size_t k = 0; k < knobs.size(); ++k)
            if (knobs[k]->isVisible())
                place (*knobs[k], layout::personKnobs[k]);
    }

    // The window keeps its size from one opening to the next, at the layout's shape; sizing
    // during construction (not yet visible) is not stored.
    if (isVisible())
        audioProcessor.getProgramState().setWindowHeight (area.getHeight());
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
