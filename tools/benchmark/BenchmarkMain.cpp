// Speed of the whole processor: 48 kHz stereo noise in 512-sample blocks with the spread and
// the reverb on, for several person counts. Prints the real-time factor (seconds of audio per
// second of CPU time on one thread) and the time per person and sample.

#include "core/VelmoraAudioProcessor.h"

#include <cstdint>
#include <ctime>
#include <iomanip>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double secondsOfAudio = 20.0;

void setParameter (VelmoraAudioProcessor& processor, const char* id, float realValue)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
}

/** Deterministic white noise at about -10 dBFS, the same on every run. */
void fillNoise (juce::AudioBuffer<float>& buffer, std::uint32_t& state)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float* const samples = buffer.getWritePointer (c);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            state = state * 1664525u + 1013904223u;
            samples[i] = ((float) (state >> 8) / 16777216.0f - 0.5f) * 0.6f;
        }
    }
}

/** CPU seconds to render the given audio length. */
double measure (int persons)
{
    VelmoraAudioProcessor processor;
    setParameter (processor, "parPopulation", (float) persons);
    setParameter (processor, "parAllpassSpread", 0.3f);
    setParameter (processor, "parReverbWet", 0.5f);
    setParameter (processor, "parReverbSize", 0.5f);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> input (2, blockSize), block (2, blockSize);
    juce::MidiBuffer midi;
    std::uint32_t noise = 1;
    const int numBlocks = (int) (secondsOfAudio * sampleRate / blockSize);

    double cpuSeconds = 0.0;

    for (int b = 0; b < numBlocks; ++b)
    {
        fillNoise (input, noise);
        block.makeCopyOf (input, true);

        const auto start = std::clock();
        processor.processBlock (block, midi);
        cpuSeconds += (double) (std::clock() - start) / CLOCKS_PER_SEC;
    }

    return cpuSeconds;
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;

    std::cout << "48 kHz stereo, " << blockSize << "-sample blocks, spread 0.3, reverb wet 0.5 size 0.5, "
              << secondsOfAudio << " s of audio per run\n\n"
              << "persons   real-time factor   ns per person per sample\n";

    for (const int persons : { 1, 10, 30, 60 })
    {
        const double cpuSeconds = measure (persons);
        const double samples = secondsOfAudio * sampleRate;

        std::cout << std::setw (7) << persons << std::fixed << std::setprecision (1) << std::setw (18)
                  << secondsOfAudio / cpuSeconds << "x" << std::setprecision (2) << std::setw (27)
                  << cpuSeconds * 1.0e9 / (samples * persons) << "\n";
    }

    return 0;
}
