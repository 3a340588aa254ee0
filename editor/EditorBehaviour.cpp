#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/VelmoraAudioProcessor.h"

#include <cmath>

namespace
{
// One clip keeps the indicator lit for four ticks.
constexpr float clipFallPerTick = 0.25f;

/** The selected person as the label shows it, counted from 1; "0" when there is no person. */
juce::String selectedPersonText (int selected, int population)
{
    return juce::String (population > 0 ? selected + 1 : 0);
}

/** A count as a person types it: "12", " 12 persons", "4.7" (4), "1e9" (a billion, which the
    caller limits); text without a number reads 0. */
int typedCount (const juce::String& text)
{
    const auto value = text.getDoubleValue();
    return std::isnan (value) ? 0 : (int) juce::jlimit (-1.0e9, 1.0e9, value);
}
} // namespace

void VelmoraAudioProcessorEditor::timerCallback()
{
    // The editor follows whoever changed the selection or the number of persons.
    auto selected = audioProcessor.getPersonSelected();
    if (selected != selectedCache)
    {
        selectedCache = selected;
        personDisplay->selectPerson (selected);
        showSelectedPersonKnobs();
        resized();
    }

    const auto population = audioProcessor.getPopulation();
    if (population != populationCache)
    {
        populationCache = population;
        populationLabel.setText (juce::String (population), juce::dontSendNotification);

        // A selection beyond the persons is corrected here and shown at the next tick.
        if (selected >= population)
        {
            selected = population - 1;
            audioProcessor.setPersonSelected (selected);
        }

        resized();
        personDisplay->resized();
    }

    // Only when it differs: setting the text closes an edit in progress.
    const auto selectedText = selectedPersonText (selectedCache, populationCache);
    if (selectedLabel.getText() != selectedText)
        selectedLabel.setText (selectedText, juce::dontSendNotification);

    // A clip that the audio thread records meanwhile wins over the fall, and keeps it lit.
    clipLed.setToggleState (audioProcessor.fadeClipLevel (clipFallPerTick) > 0.0f, juce::dontSendNotification);

    // A load asked for the window's height; it may have run on any thread, the resize is here.
    if (const auto height = audioProcessor.getProgramState().takeHeightForEditor(); height > 0)
        applyStoredHeight (height);

    // A state, program or program file was applied: show all of it.
    if (audioProcessor.getProgramState().takeStateLoaded())
    {
        resized();
        personDisplay->resized();
        personDisplay->selectPerson (selected);
        programNameLabel.setText (audioProcessor.getCurrentName(), juce::dontSendNotification);
    }
}

void VelmoraAudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    audioProcessor.getProgramState().markEdited();

    // Each label then shows what the processor holds, not what was typed.
    if (label == &selectedLabel)
    {
        // Counted from 1, within the persons; with none there is no one to select.
        const auto population = audioProcessor.getPopulation();
        if (population > 0)
            audioProcessor.setPersonSelected (juce::jlimit (1, population, typedCount (selectedLabel.getText())) - 1);

        selectedLabel.setText (selectedPersonText (audioProcessor.getPersonSelected(), population),
                               juce::dontSendNotification);
    }
    else if (label == &populationLabel)
    {
        audioProcessor.setPopulation (juce::jlimit (1, maxPersons, typedCount (populationLabel.getText())));
        populationLabel.setText (juce::String (audioProcessor.getPopulation()), juce::dontSendNotification);
    }
    else if (label == &programNameLabel)
    {
        audioProcessor.changeProgramName (audioProcessor.getProgramState().getProgram(), programNameLabel.getText());
    }
}

void VelmoraAudioProcessorEditor::stepSelectedPerson (bool forward)
{
    // With no person there is none to step to.
    const auto population = audioProcessor.getPopulation();
    if (population <= 0)
        return;

    if (forward)
        audioProcessor.setPersonSelected ((selectedCache + 1) % population);
    else
        audioProcessor.setPersonSelected (selectedCache > 0 ? selectedCache - 1 : selectedCache + population - 1);
}

void VelmoraAudioProcessorEditor::addPerson()
{
    audioProcessor.setPopulation (juce::jmin (audioProcessor.getPopulation() + 1, maxPersons));
    resized();
    personDisplay->resized();
}

void VelmoraAudioProcessorEditor::removePerson()
{
    const auto population = audioProcessor.getPopulation();
    const auto count = population >= 2 ? population - 1 : population;
    const auto selected = audioProcessor.getPersonSelected();

    // Selected first, so the selection never lies beyond the persons.
    audioProcessor.setPersonSelected (selected < count ? selected : count - 1);
    audioProcessor.setPopulation (count);
    resized();
    personDisplay->resized();
}

void VelmoraAudioProcessorEditor::randomise()
{
    audioProcessor.randomizePersons (randomiseAllToggle.getToggleState(), randomiseWhatBox.getSelectedItemIndex());
    personDisplay->resized();
}

void VelmoraAudioProcessorEditor::stepProgram (bool forward)
{
    const auto numPrograms = audioProcessor.getNumPrograms();
    const auto current = audioProcessor.getProgramState().getProgram();

    if (forward)
        confirmPresetChange (current + 1 < numPrograms ? current + 1 : 0);
    else
        confirmPresetChange ((current <= 0 ? numPrograms : current) - 1);
}

void VelmoraAudioProcessorEditor::showProgramMenu()
{
    buildProgramMenu();
    mainMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetsButton),
                            juce::ModalCallbackFunction::forComponent (programMenuCallback, this));
}

void VelmoraAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    const auto axis = audioProcessor.getAxis();

    if (selectedCache < 0)
        return;

    // Each bound drags the other along; the other knob's attachment passes it on.
    if (slider == &randLowerKnob && randLowerKnob.getValue() > randUpperKnob.getValue())
        randUpperKnob.setValue (randLowerKnob.getValue(), juce::sendNotificationAsync);
    else if (slider == &randUpperKnob && randUpperKnob.getValue() < randLowerKnob.getValue())
        randLowerKnob.setValue (randUpperKnob.getValue(), juce::sendNotificationAsync);

    if (! juce::isPositiveAndBelow (selectedCache, personRows.size()))
        return;

    // The two knobs of the selected person whose parameters place its icon.
    auto& row = *personRows[selectedCache];
    const std::pair<juce::Slider*, juce::Slider*> shown[] = {
        { &row.panKnob, &row.pitchShiftKnob },
        { &row.panKnob, &row.delayTimeKnob },
        { &row.delayTimeKnob, &row.pitchShiftKnob },
    };

    if (juce::isPositiveAndBelow (axis, 3) && (slider == shown[axis].first || slider == shown[axis].second))
        relayDisplayOnceParametersHold();
}

void VelmoraAudioProcessorEditor::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &axisBox)
        relayDisplayOnceParametersHold();
}

void VelmoraAudioProcessorEditor::relayDisplayOnceParametersHold()
{
    // The display reads the parameters, and the control's parameter may take the new value
    // only after this callback: when its attachment hears the change after the editor (the
    // order in which a control calls its listeners is the framework's). Posted, the re-lay
    // comes once every listener has had the change.
    juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<VelmoraAudioProcessorEditor> (this)]
    {
        if (editor != nullptr)
            editor->personDisplay->resized();
    });
}
