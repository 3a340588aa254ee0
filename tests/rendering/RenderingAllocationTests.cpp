// The audio thread allocates nothing: every allocation on the rendering thread is counted
// while blocks render (operator new and the C library's functions alike), through every
// factory program, with parameter changes between blocks, at several block sizes, also longer
// than announced.

#include "RenderingHarness.h"

#include "support/CountedAllocations.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
struct BlockCase
{
    double rate;
    int announcedBlock; // to prepareToPlay
    int renderedBlock;  // what the host then sends
};

void PrintTo (const BlockCase& c, std::ostream* os)
{
    *os << c.rate << " Hz, blocks of " << c.renderedBlock << " announced as " << c.announcedBlock;
}

class RenderingAllocation : public ::testing::TestWithParam<BlockCase> {};

/** Renders the audio in blocks and returns the number of allocations made meanwhile on this
    thread inside processBlock. */
int allocationsWhileRendering (RenderingHarness& harness, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    int made = 0;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                                        juce::jmin (blockSize, audio.getNumSamples() - start));
        const allocations::Counted counted;
        harness.processor.processBlock (block, midi);
        made += counted.count();
    }

    return made;
}
} // namespace

// A program selection, a delay fade, the spread resized to its longest, the persons counted
// up, the reverb resized, a fade-out that resets the engine and a fade-in again.
TEST_P (RenderingAllocation, NoneOnTheRenderingThread)
{
    const auto c = GetParam();
    RenderingHarness harness;
    harness.prepare (c.rate, c.announcedBlock);
    auto audio = makeNoise (2, (int) (c.rate / 20.0), 0.3f);

    for (int program = 0; program < 32; ++program)
    {
        SCOPED_TRACE (program);
        harness.processor.setCurrentProgram (program);
        EXPECT_EQ (allocationsWhileRendering (harness, audio, c.renderedBlock), 0);

        harness.setPerson (program % 60, "parDelayTime", 0.9f);
        harness.set ("parAllpassSpread", 1.0f);
        harness.set ("parPopulation", 60.0f);
        harness.set ("parReverbSize", 0.9f);
        EXPECT_EQ (allocationsWhileRendering (harness, audio, c.renderedBlock), 0);

        harness.set ("parActive", 0.0f);
        EXPECT_EQ (allocationsWhileRendering (harness, audio, c.renderedBlock), 0);
        harness.set ("parActive", 1.0f);
        EXPECT_EQ (allocationsWhileRendering (harness, audio, c.renderedBlock), 0);
    }
}

INSTANTIATE_TEST_SUITE_P (Blocks, RenderingAllocation, ::testing::Values (
    BlockCase { 44100.0, 1, 1 }, BlockCase { 48000.0, 37, 37 }, BlockCase { 48000.0, 512, 500 },
    BlockCase { 48000.0, 8192, 8192 }, BlockCase { 96000.0, 512, 10000 }));
