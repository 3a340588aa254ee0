#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What the Linux reference render and the Windows test host share, so that both builds of
// the plug-in get the same input in the same blocks after the same seed. The host tests
// render through it too, to compare instances of one build.

/** The rate, block size and seed of the comparison renders. */
struct RenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    unsigned int seed = 1;
};

/** Runs stereo `input` through a hosted instance block by block as a host would, from a fresh
    prepareToPlay. The persons' start phases come from the C library's rand() while the plug-in
    prepares: seeding it just before makes the render repeatable, and equal between builds
    whose rand() is the same generator. Empty when the instance refuses stereo. */
juce::AudioBuffer<float> renderThroughHost (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                            const RenderSettings& settings);

/** Writes 32-bit float WAV, so that reading it back gives the same samples. */
bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);

/** Reads a WAV file; empty when it cannot. */
juce::AudioBuffer<float> readWav (const juce::File& file);

/** The level of `test - reference` relative to `reference` (of the same size), both as RMS over all channels, in dB
    (-inf when equal). */
double differenceLevelDb (const juce::AudioBuffer<float>& test, const juce::AudioBuffer<float>& reference);
