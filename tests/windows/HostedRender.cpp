/*
 * Renders audio through a hosted instance and moves it between buffers and WAV files for
 * comparison. renderThroughHost seeds rand(), prepares the instance, processes a copy of the input
 * in place block by block, and then releases the instance. writeFloatWav and readWav round-trip
 * samples as 32-bit float, and differenceLevelDb scores one render against another.
 */
#include "HostedRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <limits>

juce::AudioBuffer<float> renderThroughHost (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                            const RenderSettings& settings)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    if (input.getNumChannels() != 2 || ! plugin.setBusesLayout ({ { stereo }, { stereo } }))
        return {};

    // The seed must be set before prepareToPlay, which is where the start phases are drawn.
    std::srand (settings.seed);
    plugin.prepareToPlay (settings.sampleRate, settings.blockSize);

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += settings.blockSize)
    {
        // The last block may be short: 1000 samples at 512 give blocks of 512 and 488.
        const int length = juce::jmin (settings.blockSize, output.getNumSamples() - start);
        // block refers to output's channels from start without copying, so processBlock writes
        // straight into output.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, length);
        plugin.processBlock (block, midi);
        // Each block starts with no MIDI events, whatever the previous call left in the buffer.
        midi.clear();
    }

    plugin.releaseResources();
    return output;
}

bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                          (unsigned int) audio.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return false;

    // The stream is released only once the writer exists; if creation fails, the unique_ptr still
    // deletes the stream.
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    // Lengths beyond int are refused because AudioBuffer counts samples as int.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > std::numeric_limits<int>::max())
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

double differenceLevelDb (const juce::AudioBuffer<float>& test, const juce::AudioBuffer<float>& reference)
{
    double differenceEnergy = 0.0, referenceEnergy = 0.0;

    for (int channel = 0; channel < reference.getNumChannels(); ++channel)
        for (int i = 0; i < reference.getNumSamples(); ++i)
        {
            const double r = reference.getSample (channel, i);
            const double d = (double) test.getSample (channel, i) - r;
            differenceEnergy += d * d;
            referenceEnergy += r * r;
        }

    // Equal buffers return -inf instead of taking log10 of zero. A difference with a tenth of the
    // reference's RMS gives an energy ratio of 0.01, which is -20 dB.
    if (differenceEnergy == 0.0)
        return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10 (differenceEnergy / referenceEnergy);
}
