// Speed of the whole processor: 48 kHz stereo noise with the spread and the reverb on, for
// several person counts and two block sizes. For each it prints the CPU time per stereo sample
// and the real-time factor (seconds of audio per second of CPU time on one thread); per block
// size, the fixed cost (no person) and the cost of each further person, the slope of a
// least-squares line through the counts from 1 to 60. One table for each instruction set that
// the machine runs, or for those named on the command line ("sse2", "avx2"); --runs N takes the
// best of N runs instead of five.

#include "core/VelmoraAudioProcessor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double secondsOfAudio = 10.0;
constexpr int defaultRuns = 5; // the best of these runs counts: other work on the machine only adds
constexpr int personCounts[] = { 0, 1, 4, 8, 10, 30, 60 };
constexpr int blockSizes[] = { 32, 512 };

void setParameter (VelmoraAudioProcessor& processor, const char* id, float realValue)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
}

/** Deterministic white noise at about -10 dBFS, the same on every run. */
juce::AudioBuffer<float> makeNoise (int numSamples)
{
    juce::AudioBuffer<float> noise (2, numSamples);
    std::uint32_t state = 1;

    for (int c = 0; c < 2; ++c)
    {
        float* const samples = noise.getWritePointer (c);

        for (int i = 0; i < numSamples; ++i)
        {
            state = state * 1664525u + 1013904223u;
            samples[i] = ((float) (state >> 8) / 16777216.0f - 0.5f) * 0.6f;
        }
    }

    return noise;
}

/** CPU time of this thread, in seconds. */
double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

/** CPU nanoseconds per stereo sample for one person count and block size. Each block is copied
    from one second of noise into the block buffer (a few ns per block) and rendered in place;
    the clock is read only around the whole run, so its own cost does not count. */
double nanosecondsPerSample (InstructionSet set, int persons, int blockSize, const juce::AudioBuffer<float>& noise)
{
    VelmoraAudioProcessor processor;
    processor.engine.useInstructionSet (set);
    setParameter (processor, "parPopulation", (float) persons);
    setParameter (processor, "parAllpassSpread", 0.3f);
    setParameter (processor, "parReverbWet", 0.5f);
    setParameter (processor, "parReverbSize", 0.5f);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const int numBlocks = (int) (secondsOfAudio * sampleRate / blockSize);
    const int blocksInNoise = noise.getNumSamples() / blockSize;

    const double start = threadSeconds();

    for (int b = 0; b < numBlocks; ++b)
    {
        const int offset = (b % blocksInNoise) * blockSize;

        for (int c = 0; c < 2; ++c)
            std::memcpy (block.getWritePointer (c), noise.getReadPointer (c, offset), (size_t) blockSize * sizeof (float));

        processor.processBlock (block, midi);
    }

    return (threadSeconds() - start) * 1.0e9 / ((double) numBlocks * blockSize);
}

/** Slope of the least-squares line through the points. */
double slope (const std::vector<double>& x, const std::vector<double>& y)
{
    const auto n = (double) x.size();
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;

    for (size_t i = 0; i < x.size(); ++i)
    {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }

    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

/** Prints the table of one instruction set. */
void measure (InstructionSet set, int runs, const juce::AudioBuffer<float>& noise)
{
    // Every configuration once per round, so that a slow moment of the machine spoils one
    // round of all of them rather than every run of one.
    constexpr int numCounts = (int) std::size (personCounts);
    double best[std::size (blockSizes)][numCounts];
    std::fill (&best[0][0], &best[0][0] + std::size (blockSizes) * numCounts, 1.0e30);

    for (int round = 0; round < runs; ++round)
        for (size_t b = 0; b < std::size (blockSizes); ++b)
            for (int k = 0; k < numCounts; ++k)
                best[b][k] = std::min (best[b][k], nanosecondsPerSample (set, personCounts[k], blockSizes[b], noise));

    std::cout << nameOf (set) << " kernels, 48 kHz stereo noise, spread 0.3, reverb wet 0.5 size 0.5, "
              << secondsOfAudio << " s of audio per run, best of " << runs << " runs, this thread's CPU time\n\n"
              << " block  persons  ns per sample  real-time factor\n";

    for (size_t b = 0; b < std::size (blockSizes); ++b)
    {
        std::vector<double> counts, costs;

        for (int k = 0; k < numCounts; ++k)
        {
            std::cout << std::setw (6) << blockSizes[b] << std::setw (9) << personCounts[k] << std::fixed
                      << std::setprecision (1) << std::setw (15) << best[b][k] << std::setw (17)
                      << 1.0e9 / (best[b][k] * sampleRate) << "x\n";

            if (personCounts[k] > 0)
            {
                counts.push_back (personCounts[k]);
                costs.push_back (best[b][k]);
            }
        }

        std::cout << "block " << blockSizes[b] << ": fixed cost " << std::setprecision (1) << best[b][0]
                  << " ns per sample, each person " << std::setprecision (2) << slope (counts, costs)
                  << " ns per sample (slope over 1 to 60 persons)\n\n"
                  << std::defaultfloat;
    }
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<InstructionSet> sets;
    int runs = defaultRuns;

    for (int a = 1; a < argc; ++a)
    {
        const std::string option = argv[a];

        if (option == "sse2" || option == "avx2")
        {
            sets.push_back (option == "avx2" ? InstructionSet::avx2 : InstructionSet::sse2);
        }
        else if (option == "--runs" && a + 1 < argc && std::atoi (argv[a + 1]) > 0)
        {
            runs = std::atoi (argv[++a]);
        }
        else
        {
            std::cerr << "usage: velmora_benchmark [sse2] [avx2] [--runs N]\n";
            return 2;
        }
    }

    if (sets.empty())
        sets = { InstructionSet::sse2, InstructionSet::avx2 };

    juce::ScopedJuceInitialiser_GUI juce;
    const auto noise = makeNoise ((int) sampleRate);

    for (const auto set : sets)
    {
        if (canRun (set))
            measure (set, runs, noise);
        else
            std::cout << "This machine does not run " << nameOf (set) << ".\n\n";
    }

    return 0;
}
