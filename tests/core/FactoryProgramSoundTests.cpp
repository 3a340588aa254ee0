#include "FactoryProgramTable.h"
#include "ProcessorSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>

// What the factory programs do to a sung voice. A shift moves every partial by the same number
// of hertz, so a program that shifts far down puts the fundamental, and its modulated copies,
// below 40 Hz: a rumble on any speaker rather than a voice.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Three seconds of "ah" sung on 220 Hz with a singer's vibrato: harmonics shaped by three formants. */
juce::AudioBuffer<float> sungVowel()
{
    constexpr double pi = juce::MathConstants<double>::pi;
    const struct { double frequency, bandwidth; } formants[] { { 730.0, 90.0 }, { 1090.0, 110.0 }, { 2440.0, 170.0 } };
    constexpr double seconds = 3.0;
    const int numSamples = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, numSamples);

    std::vector<double> amplitudes;
    for (int k = 1; k * 220.0 < 10000.0; ++k)
    {
        double resonance = 0.0;
        for (const auto& formant : formants)
            resonance += 1.0 / std::hypot (1.0, (k * 220.0 - formant.frequency) / (0.5 * formant.bandwidth));
        amplitudes.push_back (0.05 * resonance / k);
    }

    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        phase += 2.0 * pi * 220.0 * (1.0 + 0.012 * std::sin (2.0 * pi * 5.5 * t)) / sampleRate;

        double sample = 0.0;
        for (size_t k = 0; k < amplitudes.size(); ++k)
            sample += amplitudes[k] * std::sin ((double) (k + 1) * phase);

        const auto fade = std::min ({ 1.0, t / 0.05, (seconds - t) / 0.08 });
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, (float) (fade * sample));
    }

    return buffer;
}

/** The share of the energy below a frequency, in dB: Hann-windowed half-overlapping segments,
    the low bins one by one, the whole by the windowed samples' energy. */
double shareBelowDb (const juce::AudioBuffer<float>& audio, double cutoff)
{
    constexpr int segment = 8192;
    const int lowBins = (int) std::ceil (cutoff * segment / sampleRate);
    std::vector<double> window (segment), windowed (segment);
    for (int i = 0; i < segment; ++i)
        window[(size_t) i] = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / segment);

    double low = 0.0, total = 0.0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        for (int start = 0; start + segment <= audio.getNumSamples(); start += segment / 2)
        {
            for (int i = 0; i < segment; ++i)
            {
                windowed[(size_t) i] = window[(size_t) i] * audio.getSample (channel, start + i);
                total += windowed[(size_t) i] * windowed[(size_t) i];
            }

            for (int bin = 0; bin < lowBins; ++bin)
            {
                // Goertzel: the bin's power in one multiply-add per sample.
                const double coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * bin / segment);
                double s1 = 0.0, s2 = 0.0;
                for (const auto x : windowed)
                {
                    const double s0 = x + coefficient * s1 - s2;
                    s2 = s1;
                    s1 = s0;
                }
                // One-sided: every bin but the DC one stands for its mirror too.
                low += (bin == 0 ? 1.0 : 2.0) * (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / segment;
            }
        }
    }

    return 10.0 * std::log10 (low / total);
}

TEST (FactoryProgramSound, NoProgramShiftsASungVowelBelow40Hz)
{
    const auto vowel = sungVowel();

    for (int program = 0; program < 32; ++program)
    {
        auto processor = std::make_unique<VelmoraAudioProcessor>();
        processor->setCurrentProgram (program);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);

        auto audio = vowel;
        juce::MidiBuffer midi;
        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start,
                                            std::min (blockSize, audio.getNumSamples() - start));
            processor->processBlock (block, midi);
        }

        EXPECT_LE (shareBelowDb (audio, 40.0), -57.0) << program << " " << factoryProgramTable[program].name;
    }
}
} // namespace
