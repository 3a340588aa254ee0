// Speed of the engine: 48 kHz stereo noise with the spread and the reverb on, for several
// person counts and two block sizes, each person with its own shift, delay and modulation.
// For each it prints the CPU time per stereo sample and the real-time factor (seconds of audio
// per second of CPU time on one thread); per block size, the fixed cost (no person) and the
// cost of each further person, the slope of a least-squares line through the counts from 1 to
// 60. One table for each instruction set that the machine runs, or for those named on the
// command line ("sse2", "avx2"); --runs N takes the best of N runs instead of five.

#include "engine/EnsembleEngine.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double secondsOfAudio = 10.0;
constexpr int defaultRuns = 5; // the best of these runs counts: other work on the machine only adds
constexpr int personCounts[] = { 0, 1, 4, 8, 10, 30, 60 };
constexpr int blockSizes[] = { 32, 512 };

/** Two channels of samples. */
using Stereo = std::vector<float>[2];

/** Deterministic white noise at about -10 dBFS, the same on every run. */
void makeNoise (Stereo& noise, int numSamples)
{
    std::uint32_t state = 1;

    for (auto& samples : noise)
    {
        samples.resize ((size_t) numSamples);

        for (auto& x : samples)
        {
            state = state * 1664525u + 1013904223u;
            x = ((float) (state >> 8) / 16777216.0f - 0.5f) * 0.6f;
        }
    }
}

/** Every person its own shift, delay, modulation and pan, as in an ensemble. */
void setEnsemble (EnsembleEngine& engine, int persons)
{
    for (int j = 0; j < maxPersons; ++j)
    {
        const float spread = (float) (j % 12) / 11.0f; // 0 to 1
        engine.setPitchShift (j, 0.35f + 0.3f * spread);
        engine.setPitchModSpeed (j, 0.2f + 0.05f * (float) (j % 5));
        engine.setPitchModGain (j, 0.3f);
        engine.setDelayTime (j, 0.02f + 0.015f * (float) (j % 20));
        engine.setDelayModSpeed (j, 0.1f + 0.04f * (float) (j % 7));
        engine.setDelayModGain (j, 0.2f);
        engine.setPan (j, spread);
        engine.setGain (j, 0.5f);
    }

    engine.setPopulation (persons);
    engine.setWet (0.5f);
    engine.setDry (0.5f);
    engine.setActive (true);
    engine.setSpread (0.3f);
    engine.setReverbWet (0.5f);
    engine.setReverbSize (0.5f);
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
double nanosecondsPerSample (InstructionSet set, int persons, int blockSize, const Stereo& noise)
{
    const auto engine = std::make_unique<EnsembleEngine>();
    engine->useInstructionSet (set);
    setEnsemble (*engine, persons);
    engine->prepare ((float) sampleRate, blockSize);

    Stereo block { std::vector<float> ((size_t) blockSize), std::vector<float> ((size_t) blockSize) };
    float* const channels[2] = { block[0].data(), block[1].data() };
    const int numBlocks = (int) (secondsOfAudio * sampleRate / blockSize);
    const int blocksInNoise = (int) noise[0].size() / blockSize;

    const double start = threadSeconds();

    for (int b = 0; b < numBlocks; ++b)
    {
        const auto offset = (size_t) ((b % blocksInNoise) * blockSize);

        for (int c = 0; c < 2; ++c)
            std::memcpy (channels[c], noise[c].data() + offset, (size_t) blockSize * sizeof (float));

        engine->process (channels, 2, blockSize);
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
void measure (InstructionSet set, int runs, const Stereo& noise)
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

    std::cout << nameOf (set) << " kernels, 48 kHz stereo noise, an ensemble, spread 0.3, reverb wet 0.5 size 0.5, "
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

    // Denormals flushed to zero, as the processor does around the engine.
    _mm_setcsr (_mm_getcsr() | 0x8040);

    Stereo noise;
    makeNoise (noise, (int) sampleRate);

    for (const auto set : sets)
    {
        if (canRun (set))
            measure (set, runs, noise);
        else
            std::cout << "This machine does not run " << nameOf (set) << ".\n\n";
    }

    return 0;
}
