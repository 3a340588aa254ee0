// The tail reported to hosts (getTailLengthSeconds): the time for which the output still
// carries the ensemble after the input falls silent. Rendered, the output of a full-scale
// input falls below -90 dBFS within it, and not much sooner.

#include "core/VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void prepare (VelmoraAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void set (VelmoraAudioProcessor& processor, const char* id, float realValue)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
}

/** The audio thread takes up the changes with its next block. */
void takeChanges (VelmoraAudioProcessor& processor)
{
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);
}

/** Seconds from the end of two seconds of full-scale noise to the last output sample at or
    above -90 dBFS, rendering silence for at most a minute. */
double renderedTail (VelmoraAudioProcessor& processor)
{
    const float floor = juce::Decibels::decibelsToGain (-90.0f);
    std::minstd_rand random (5);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    const int inputBlocks = (int) (2.0 * sampleRate) / blockSize;
    const int lastBlock = inputBlocks + (int) (60.0 * sampleRate) / blockSize;
    int lastLoud = inputBlocks * blockSize;

    for (int b = 0; b < lastBlock && b * blockSize - lastLoud < (int) sampleRate; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, b < inputBlocks ? noise (random) : 0.0f);

        processor.processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                if (std::abs (block.getSample (c, i)) >= floor)
                    lastLoud = std::max (lastLoud, b * blockSize + i + 1);
    }

    return (lastLoud - inputBlocks * blockSize) / sampleRate;
}

class TailOfProgram : public ::testing::TestWithParam<int> {};
} // namespace

// Programs with short and long reverbs, a wide spread (5, 15) and the longest delays (13, 20).
TEST_P (TailOfProgram, HoldsWhatARenderLeavesAboveMinus90Dbfs)
{
    VelmoraAudioProcessor processor;
    processor.setCurrentProgram (GetParam());
    prepare (processor);

    const double reported = processor.getTailLengthSeconds();
    const double rendered = renderedTail (processor);
    RecordProperty ("reported", juce::String (reported, 2).toStdString());
    RecordProperty ("rendered", juce::String (rendered, 2).toStdString());

    EXPECT_GE (reported, rendered);
    EXPECT_LE (reported, 1.5 * rendered + 1.0);
}

INSTANTIATE_TEST_SUITE_P (Factory, TailOfProgram, ::testing::Values (0, 5, 11, 13, 15, 20));

// Without the reverb, program 0's tail is the spread's ringing (0.2849 rings for about 0.57 s)
// and its longest delay (0.24 s); without the spread too, the delay alone: at most a third of a
// second and the delay modulation's 12.5 ms. Nobody heard, there is none.
TEST (TailLength, FollowsTheReverbTheSpreadAndThePersonsHeard)
{
    VelmoraAudioProcessor processor;
    prepare (processor);
    const double withReverb = processor.getTailLengthSeconds();

    set (processor, "parReverbWet", 0.0f);
    takeChanges (processor);
    const double withoutReverb = processor.getTailLengthSeconds();
    EXPECT_GT (withoutReverb, 0.5);
    EXPECT_LT (withoutReverb, 1.0);
    EXPECT_LT (withoutReverb, withReverb / 10.0);

    set (processor, "parAllpassSpread", 0.0f);
    takeChanges (processor);
    const double delayAlone = processor.getTailLengthSeconds();
    EXPECT_GT (delayAlone, 0.2);
    EXPECT_LE (delayAlone, 1.0 / 3.0 + 0.0125 + 2.0 / sampleRate);

    // Solo on a person beyond the population, then no output wet gain.
    set (processor, "parSolo", 1.0f);
    set (processor, "parPersonSelected", 60.0f);
    takeChanges (processor);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);

    set (processor, "parSolo", 0.0f);
    set (processor, "parGlobalWet", 0.0f);
    takeChanges (processor);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
}
