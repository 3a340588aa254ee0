#include "core/VelmoraAudioProcessor.h"

// Placeholder pass-through until the voice engine lands.
void VelmoraAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = (float) newSampleRate;
}

void VelmoraAudioProcessor::resetEngine() {}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (processLock);
}

void VelmoraAudioProcessor::renderPersons (float* const*, float* const*, int, int, int) {}

void VelmoraAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VelmoraAudioProcessor::updateAllpassSpread (float) {}
