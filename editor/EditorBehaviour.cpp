#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/VelmoraAudioProcessor.h"

namespace
{
constexpr int maxPopulation = VelmoraAudioProcessor::numPersons;

// One clip keeps the indicator lit for four ticks.
constexpr float clipFallPerTick = 0.25f;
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
        selectedLabel.setText (juce::String (selected + 1), juce::dontSendNotification);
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

    auto clip = audioProcessor.clipLevel.load();
    if (clip > 0.0f)
    {
        clipLed.setToggleState (true, juce::dontSendNotification);

        // A clip that the audio thread records meanwhile wins over the fall: the level then
        // stays as it set it, and the indicator lit.
        if (audioProcessor.clipLevel.compare_exchange_strong (clip, clip - clipFallPerTick))
            clip -= clipFallPerTick;

        if (clip <= 0.0f)
            clipLed.setToggleState (false, juce::dontSendNotification);
    }

    // A state, program or program file was applied: show all of it.
    if (audioProcessor.stateLoaded.exchange (false))
    {
        resized();
        personDisplay->resized();
        personDisplay->selectPerson (selected);
        programNameLabel.setText (audioProcessor.currentName, juce::dontSendNotification);
    }
}

void VelmoraAudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    audioProcessor.editedFlag = true;

    if (label == &selectedLabel)
    {
        // Shown from 1; text without a number reads 0.
        const auto typed = selectedLabel.getText().getIntValue();
        const auto population = audioProcessor.getPopulation();
        auto index = typed - 1;

        if (typed > population)
        {
            selectedLabel.setText (juce::String (population), juce::dontSendNotification);
            index = population - 1;
        }
        else if (typed <= 0)
        {
            selectedLabel.setText ("1", juce::dontSendNotification);
            index = 0;
        }

        audioProcessor.setPersonSelected (index);
    }
    else if (label == &populationLabel)
    {
        const auto count = juce::jlimit (1, maxPopulation, populationLabel.getText().getIntValue());
        populationLabel.setText (juce::String (count), juce::dontSendNotification);
        audioProcessor.setPopulation (count);
    }
    else if (label == &programNameLabel)
    {
        audioProcessor.changeProgramName (audioProcessor.currentProgram, programNameLabel.getText());
    }
}

void VelmoraAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    const auto population = audioProcessor.getPopulation();

    if (button == &nextPersonButton || button == &prevPersonButton)
    {
        // With no person there is none to step to.
        if (population <= 0)
            return;

        if (button == &nextPersonButton)
            audioProcessor.setPersonSelected ((selectedCache + 1) % population);
        else
            audioProcessor.setPersonSelected (selectedCache > 0 ? selectedCache - 1 : selectedCache + population - 1);
    }
    else if (button == &addPersonButton)
    {
        audioProcessor.setPopulation (juce::jmin (population + 1, maxPopulation));
        resized();
        personDisplay->resized();
    }
    else if (button == &removePersonButton)
    {
        const auto count = population >= 2 ? population - 1 : population;
        const auto selected = audioProcessor.getPersonSelected();

        // Selected first, so the selection never lies beyond the persons.
        audioProcessor.setPersonSelected (selected < count ? selected : count - 1);
        audioProcessor.setPopulation (count);
        resized();
        personDisplay->resized();
    }
    else if (button == &randomiseButton)
    {
        audioProcessor.randomizePersons (randomiseAllToggle.getToggleState(), randomiseWhatBox.getSelectedItemIndex());
        personDisplay->resized();
    }
    else if (button == &prevProgramButton || button == &nextProgramButton)
    {
        // The question runs a modal loop in which the host may close the view: past it, only
        // the processor is touched.
        auto& owner = audioProcessor;
        const auto numPrograms = owner.getNumPrograms();
        const auto current = owner.currentProgram;

        int target = 0;
        if (button == &prevProgramButton)
            target = (current <= 0 ? numPrograms : current) - 1;
        else
            target = current + 1 < numPrograms ? current + 1 : 0;

        if (confirmPresetChange() == 0)
            return;

        owner.setCurrentProgram (target);
        owner.editedFlag = false;
    }
    else if (button == &presetsButton)
    {
        buildProgramMenu();
        mainMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetsButton),
                                juce::ModalCallbackFunction::forComponent (programMenuCallback, this));
    }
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
