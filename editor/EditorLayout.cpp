#include "editor/VelmoraAudioProcessorEditor.h"

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.drawImage (images[background], getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

void VelmoraAudioProcessorEditor::showSelectedPersonKnobs()
{
    for (int i = 0; i < personRows.size(); ++i)
        for (auto* knob : knobsOf (*personRows[i]))
            knob->setVisible (i == selectedCache);
}
