#pragma once

// A processor driven as a host drives it: parameters set through the framework, a layout,
// prepareToPlay, then processBlock block by block.

#include "support/EngineProbe.h"
#include "support/ProcessorProbe.h"

#include <cmath>
#include <random>

struct RenderingHarness
{
    VelmoraAudioProcessor processor;
    EnsembleEngine& engine = ProcessorProbe (processor).engine;
    EngineProbe state { engine };

    /** Sets a parameter in its own units through the framework, so the mapping runs. */
    void set (const juce::String& id, float realValue)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
    }

    void setPerson (int person, const char* suffix, float value)
    {
        set ("P" + juce::String (person) + "_" + suffix, value);
    }

    void prepare (double sampleRate, int blockSize, int channels = 2)
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor.setBusesLayout (layout);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** One person, unshifted, unmodulated, undelayed, centred at full gain, heard at gain 1
        (5/sqrt(1) * 4 * 0.5^2 = 5 times its own level); no spread, reverb or dry signal. */
    void useOnePlainPerson()
    {
        set ("parPopulation", 1.0f);
        set ("parSolo", 0.0f);
        set ("parGlobalWet", 0.5f);
        set ("parGlobalDry", 0.0f);
        set ("parAllpassSpread", 0.0f);
        set ("parPitchAll", 0.5f);
        set ("parReverbWet", 0.0f);
        set ("parActive", 1.0f);
        set ("parBassCut", 0.0f);

        for (const char* suffix : { "parPitchModGain", "parDelayModGain", "parDelayTime" })
            setPerson (0, suffix, 0.0f);

        setPerson (0, "parPitchShift", 0.5f);
        setPerson (0, "parPan", 0.5f);
        setPerson (0, "parGain", 1.0f);
    }

    /** An empty block: the audio thread takes up the published changes, nothing renders. */
    void takeChanges()
    {
        juce::AudioBuffer<float> empty (2, 0);
        juce::MidiBuffer midi;
        processor.processBlock (empty, midi);
    }

    /** Runs the audio through processBlock in place, block by block. */
    void render (juce::AudioBuffer<float>& audio, int blockSize)
    {
        juce::MidiBuffer midi;

        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            const int length = juce::jmin (blockSize, audio.getNumSamples() - start);
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
            processor.processBlock (block, midi);
        }
    }
};

inline juce::AudioBuffer<float> makeSine (int channels, int numSamples, double frequency, double sampleRate, float amplitude)
{
    juce::AudioBuffer<float> audio (channels, numSamples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (c, i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate));

    return audio;
}

inline juce::AudioBuffer<float> makeNoise (int channels, int numSamples, float amplitude, unsigned seed = 7)
{
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    juce::AudioBuffer<float> audio (channels, numSamples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (c, i, uniform (random));

    return audio;
}

/** Largest magnitude of a stretch of one channel; a value that is not a number counts as infinite. */
inline float peak (const juce::AudioBuffer<float>& audio, int channel, int start, int numSamples)
{
    float result = 0.0f;

    for (int i = start; i < start + numSamples; ++i)
    {
        const float x = audio.getSample (channel, i);
        result = std::isfinite (x) ? juce::jmax (result, std::abs (x)) : INFINITY;
    }

    return result;
}
