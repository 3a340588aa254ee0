// The audio thread allocates nothing: every operator new of this test program is counted while
// blocks render, and the heap blocks the engine holds with malloc (the dry-copy buffers, the
// spread lines) must keep their addresses.

#include "RenderingHarness.h"

#include "engine/AllpassSpread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting.load())
        ++allocations;

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

/** Renders the audio in blocks and returns the number of allocations made meanwhile. */
int allocationsWhileRendering (RenderingHarness& harness, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    std::vector<juce::AudioBuffer<float>> blocks;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        blocks.emplace_back (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                             juce::jmin (blockSize, audio.getNumSamples() - start));

    allocations = 0;
    counting = true;

    for (auto& block : blocks)
        harness.processor.processBlock (block, midi);

    counting = false;
    return allocations.load();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

TEST (RenderingAllocation, NoneWhileRenderingEveryStage)
{
    RenderingHarness harness;
    harness.set ("parPopulation", 60.0f);
    harness.set ("parAllpassSpread", 0.4f);
    harness.set ("parReverbWet", 0.7f);
    harness.set ("parGlobalDry", 0.2f);
    harness.prepare (48000.0, 512);

    const auto* dryBuffer = harness.processor.engine.dryBuffers[0];
    auto audio = makeNoise (2, 48000, 0.3f);

    // Changes on the way: a delay fade, a program selection, a fade-out that resets the engine.
    harness.setPerson (4, "parDelayTime", 0.9f);
    harness.processor.setCurrentProgram (2);
    EXPECT_EQ (allocationsWhileRendering (harness, audio, 512), 0);

    harness.set ("parActive", 0.0f);
    EXPECT_EQ (allocationsWhileRendering (harness, audio, 500), 0);
    EXPECT_EQ (harness.processor.engine.activeFade, 0.0f);
    EXPECT_EQ (harness.processor.engine.dryBuffers[0], dryBuffer);
}

TEST (RenderingAllocation, NoneForTheAnnouncedLargeBlock)
{
    RenderingHarness harness;
    harness.prepare (48000.0, 8192);
    ASSERT_EQ (harness.processor.engine.dryBufferSize, 8192);

    const float* const dryBuffers[2] = { harness.processor.engine.dryBuffers[0], harness.processor.engine.dryBuffers[1] };
    auto audio = makeNoise (2, 8192 * 3, 0.3f);

    EXPECT_EQ (allocationsWhileRendering (harness, audio, 8192), 0);
    EXPECT_EQ (harness.processor.engine.dryBuffers[0], dryBuffers[0]);
    EXPECT_EQ (harness.processor.engine.dryBuffers[1], dryBuffers[1]);
}

TEST (RenderingAllocation, NoneForALongerBlockThanAnnouncedOrTheFullSpread)
{
    RenderingHarness harness;
    harness.set ("parAllpassSpread", 0.1f);
    harness.prepare (96000.0, 512);

    const auto* dryBuffer = harness.engine.dryBuffers[0];
    const auto* longestLine = harness.engine.allpassBanks[0][0].buffer;
    auto audio = makeNoise (2, 30000, 0.3f);

    harness.set ("parAllpassSpread", 1.0f);
    EXPECT_EQ (allocationsWhileRendering (harness, audio, 10000), 0);
    EXPECT_EQ (harness.engine.dryBuffers[0], dryBuffer);
    EXPECT_EQ (harness.engine.allpassBanks[0][0].buffer, longestLine);

    // The full 301 ms at 96 kHz, not held short.
    int lengths[2][8];
    ChaosRandom random;
    computeAllpassSpreadLengths (random, 1.0f, 96000.0f, lengths);
    EXPECT_EQ (harness.engine.allpassBanks[0][0].length, lengths[0][0]);
}
