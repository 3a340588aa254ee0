#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/VelmoraAudioProcessor.h"

VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner), velmoraProcessor (owner)
{
    setResizable (true, true);
    setResizeLimits (baseWidth / 2, baseHeight / 2, baseWidth, baseHeight);
    getConstrainer()->setFixedAspectRatio (aspectRatio);
    setSize (681, 474);
}

void VelmoraAudioProcessorEditor::applyStoredHeight (int height)
{
    setSize ((int) ((float) height * aspectRatio), height);
}

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff17181c));
}
