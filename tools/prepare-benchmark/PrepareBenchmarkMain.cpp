// How long prepareToPlay holds the processing lock at a change of rate: the time a block that
// the audio thread starts meanwhile must wait. A second thread takes and releases the lock
// every few microseconds while the host's thread calls prepareToPlay, and the longest wait it
// sees is the hold. The rates climb from 44.1 kHz to 384 kHz (each the first visit, so the
// memory for it is new), then fall back and climb again. The spread is at its longest (1).
// Prints, per change, the longest hold of N runs (--runs N, 5 without) and their median, in ms.

#include "core/ParameterTable.h"
#include "core/VelmoraAudioProcessor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct RateChange
{
    double from, to;
};

constexpr RateChange changes[] = { { 44100.0, 48000.0 },  { 48000.0, 96000.0 },   { 96000.0, 192000.0 },
                                   { 192000.0, 384000.0 }, { 384000.0, 44100.0 }, { 44100.0, 384000.0 } };

/** A block's length for a rate: 10 ms, as a host with a fixed latency would choose. */
int blockSizeAt (double rate)
{
    return (int) (rate / 100.0);
}

/** The longest time, in ms, that another thread waited for the processing lock while
    prepareToPlay ran. */
double longestWaitDuring (VelmoraAudioProcessor& processor, double rate)
{
    std::atomic<bool> preparing { true };
    std::atomic<bool> contending { false };
    double longest = 0.0;

    std::thread audio ([&]
    {
        while (preparing.load())
        {
            const auto asked = Clock::now();
            processor.getProcessLock().enter();
            const auto got = Clock::now();
            processor.getProcessLock().exit();
            contending = true;
            longest = std::max (longest, std::chrono::duration<double, std::milli> (got - asked).count());

            // A short pause, so that the host's thread gets the lock.
            for (const auto until = Clock::now() + std::chrono::microseconds (5); Clock::now() < until;)
                ;
        }
    });

    while (! contending.load())
        std::this_thread::yield();

    processor.setRateAndBufferSizeDetails (rate, blockSizeAt (rate));
    processor.prepareToPlay (rate, blockSizeAt (rate));
    preparing = false;
    audio.join();
    return longest;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main (int argc, char** argv)
{
    int runs = 5;

    if (argc == 3 && std::string (argv[1]) == "--runs" && std::atoi (argv[2]) > 0)
        runs = std::atoi (argv[2]);
    else if (argc != 1)
    {
        std::cerr << "usage: velmora_prepare_benchmark [--runs N]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    constexpr int numChanges = (int) std::size (changes);
    std::vector<double> holds[numChanges];

    for (int run = 0; run < runs; ++run)
    {
        VelmoraAudioProcessor processor;
        auto* spread = processor.getValueTreeState().getParameter (velmora::parameterID (velmora::GlobalParameter::spread));
        spread->setValueNotifyingHost (1.0f);
        processor.setRateAndBufferSizeDetails (changes[0].from, blockSizeAt (changes[0].from));
        processor.prepareToPlay (changes[0].from, blockSizeAt (changes[0].from));

        for (int k = 0; k < numChanges; ++k)
            holds[k].push_back (longestWaitDuring (processor, changes[k].to));
    }

    std::cout << "prepareToPlay's hold of the processing lock, spread 1, blocks of 10 ms, " << runs << " runs\n\n"
              << "    rate change (kHz)   longest (ms)   median (ms)\n";

    for (int k = 0; k < numChanges; ++k)
        std::cout << std::setw (10) << changes[k].from / 1000.0 << " -> " << std::setw (5) << std::left << changes[k].to / 1000.0
                  << std::right << std::fixed << std::setprecision (3) << std::setw (15)
                  << *std::max_element (holds[k].begin(), holds[k].end()) << std::setw (14) << median (holds[k]) << "\n"
                  << std::defaultfloat;

    return 0;
}
