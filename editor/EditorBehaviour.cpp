#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/VelmoraAudioProcessor.h"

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
}

// Not acted on yet: the randomisation bounds and the display's re-lay after a knob or
// axis change, the person, program and randomise buttons, and label edits.
void VelmoraAudioProcessorEditor::sliderValueChanged (juce::Slider*) {}
void VelmoraAudioProcessorEditor::buttonClicked (juce::Button*) {}
void VelmoraAudioProcessorEditor::labelTextChanged (juce::Label*) {}
void VelmoraAudioProcessorEditor::comboBoxChanged (juce::ComboBox*) {}
