/*
 * Tests the delay line behind the allpass, a circular buffer whose processSample returns a
 * delayed, gain-weighted sample. The sizing tests read and write its buffer, index and length
 * fields directly. They check that setSize never reallocates, that reserve grows the buffer and
 * that clear zeroes only length+1 entries. The signal tests check the Schroeder allpass impulse
 * response, how the index wraps, and how a zero-length line behaves.
 */
#include "engine/AllpassDelay.h"
#include "support/CountedAllocations.h"

#include <gtest/gtest.h>

#include <vector>

// Before any clear or resize a line is 8192 samples long and reads silence: with gain 0 it
// gives back its input exactly 8192 steps later.
TEST (AllpassDelay, NewLineDelaysByItsDefaultLengthFromSilence)
{
    AllpassDelay line;
    std::vector<float> out (8200);
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = line.processSample ((float) n + 1.0f);

    // ASSERT stops at the first bad step rather than printing up to 8192 failures; input n+1 is
    // never zero, so any nonzero output here would mean the line was not silent.
    for (size_t n = 0; n < 8192; ++n)
        ASSERT_EQ (out[n], 0.0f) << "step " << n;
    // With gain 0, the output at step n is exactly the input of step n-8192, which is (n-8192)+1.
    for (size_t n = 8192; n < out.size(); ++n)
        EXPECT_EQ (out[n], (float) (n - 8192) + 1.0f) << "step " << n;
}

class AllpassDelaySized : public ::testing::Test
{
protected:
    // An unusual value that shows which entries an operation left untouched.
    static constexpr float sentinel = 12345.0f;

    void fillWithSentinel()
    {
        // capacity() is one more than the longest length, 8193 for a new line, so this also fills
        // entry 8192.
        for (int i = 0; i < line.capacity(); ++i)
            line.buffer[i] = sentinel;
    }

    AllpassDelay line;
};

TEST_F (AllpassDelaySized, ShrinkingKeepsBufferAndContentsAndClearZeroesExactlyLengthPlusOne)
{
    fillWithSentinel();
    line.index = 17;
    float* const before = line.buffer;

    line.setSize (100);

    EXPECT_EQ (line.buffer, before);
    EXPECT_EQ (line.capacity(), 8193);
    EXPECT_EQ (line.length, 100);
    EXPECT_EQ (line.index, 1);
    EXPECT_EQ (line.buffer[0], sentinel);
    EXPECT_EQ (line.buffer[100], sentinel);

    line.index = 42;
    line.clear();

    // For length 100, clear covers entries 0 to 100, which is 101 entries.
    for (int i = 0; i <= 100; ++i)
        ASSERT_EQ (line.buffer[i], 0.0f) << "entry " << i;
    EXPECT_EQ (line.buffer[101], sentinel);
    EXPECT_EQ (line.buffer[8192], sentinel);
    EXPECT_EQ (line.index, 42);
}

// setSize never allocates: a length up to what the buffer holds is taken as it is, a longer one
// is cut to fit; either way the line restarts at index 1 and keeps its contents.
TEST_F (AllpassDelaySized, SetSizeHoldsTheLengthWithinTheBuffer)
{
    struct Case { int requested, length; };

    // 8193 is one more than an 8193-entry buffer allows, so it is cut to 8192, like 20000.
    for (const auto c : { Case { 100, 100 }, Case { 8192, 8192 }, Case { 8193, 8192 }, Case { 20000, 8192 } })
    {
        fillWithSentinel();
        line.index = 17;
        float* const before = line.buffer;

        line.setSize (c.requested);

        EXPECT_EQ (line.buffer, before) << c.requested;
        EXPECT_EQ (line.capacity(), 8193) << c.requested;
        EXPECT_EQ (line.length, c.length) << c.requested;
        EXPECT_EQ (line.index, 1) << c.requested;
        EXPECT_EQ (line.buffer[8192], sentinel) << c.requested;
    }
}

TEST_F (AllpassDelaySized, ReserveGrowsToExactlyTheLengthZeroedAndNeverShrinks)
{
    line.setSize (100);
    line.index = 17;
    fillWithSentinel();
    float* const before = line.buffer;

    // 8192 already fits in 8193 entries, so reserve succeeds without moving the buffer.
    EXPECT_TRUE (line.reserve (8192));
    EXPECT_EQ (line.buffer, before) << "room enough already";

    EXPECT_TRUE (line.reserve (20000));
    // Growing to 20000 allocates 20001 zeroed entries but keeps the old length and index.
    EXPECT_EQ (line.capacity(), 20001);
    EXPECT_EQ (line.length, 100);
    EXPECT_EQ (line.index, 17);
    for (int i = 0; i <= 20000; ++i)
        ASSERT_EQ (line.buffer[i], 0.0f) << "entry " << i;

    float* const grown = line.buffer;
    // A smaller reserve keeps the bigger buffer, so setSize(20000) is then taken whole instead of
    // being cut.
    EXPECT_TRUE (line.reserve (100));
    line.setSize (20000);
    EXPECT_EQ (line.buffer, grown);
    EXPECT_EQ (line.capacity(), 20001);
    EXPECT_EQ (line.length, 20000);
}

TEST_F (AllpassDelaySized, OutOfMemoryKeepsTheBufferLengthAndIndex)
{
    line.setSize (100);
    fillWithSentinel();
    line.index = 17;
    float* const before = line.buffer;

    {
        // While this object is alive, reserve(20000) fails and must leave every field and entry as
        // it was.
        const allocations::Refused outOfMemory;
        EXPECT_FALSE (line.reserve (20000));
    }

    EXPECT_EQ (line.buffer, before);
    EXPECT_EQ (line.capacity(), 8193);
    EXPECT_EQ (line.length, 100);
    EXPECT_EQ (line.index, 17);
    EXPECT_EQ (line.buffer[8192], sentinel);

    // With memory again, the same call grows the line.
    EXPECT_TRUE (line.reserve (20000));
    EXPECT_EQ (line.capacity(), 20001);
}

TEST (AllpassDelay, ImpulseResponseIsTheSchroederAllpass)
{
    constexpr int length = 7;
    constexpr float g = 0.63f;

    AllpassDelay line;
    line.setGain (g);
    line.setSize (length);
    line.clear();

    std::vector<float> out (4 * length);
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = line.processSample (n == 0 ? 1.0f : 0.0f);

    // A unit impulse gives -g at once, then 1-g² after length steps, with each later echo scaled
    // by g; for g = 0.63, 1-g² = 1-0.3969 = 0.6031.
    const float expectedAt[] = { -g, 1.0f - g * g, g * (1.0f - g * g), g * g * (1.0f - g * g) };
    for (size_t n = 0; n < out.size(); ++n)
    {
        const float expected = (n % length == 0) ? expectedAt[n / length] : 0.0f;
        EXPECT_NEAR (out[n], expected, 1e-6f) << "sample " << n;
    }
    EXPECT_NEAR (out[length], 0.6031f, 1e-6f);
    EXPECT_NEAR (out[2 * length], 0.63f * 0.6031f, 1e-6f);
}

TEST (AllpassDelay, IndexWrapsAtLengthAndEnergyIsPreserved)
{
    AllpassDelay line;
    line.setGain (0.63f);
    line.setSize (5);
    line.clear();

    // setSize leaves the index at 1, and each step advances it; after 4 it returns to 0.
    const int expectedIndex[] = { 2, 3, 4, 0, 1, 2 };
    double energy = 0.0;
    for (int n = 0; n < 2000; ++n)
    {
        const float y = line.processSample (n == 0 ? 1.0f : 0.0f);
        energy += (double) y * y;
        if (n < 6)
        {
            EXPECT_EQ (line.index, expectedIndex[n]) << "after step " << n;
        }
    }
    // The sum of squares is g² + (1-g²)²(1 + g² + g⁴ + ...) = g² + (1-g²) = 1.
    EXPECT_NEAR (energy, 1.0, 1e-5);
}

TEST (AllpassDelay, ZeroLengthLineIsOneSampleAllpassFromItsSecondStep)
{
    AllpassDelay line;
    line.setGain (0.63f);
    line.setSize (0);
    line.clear();

    // This step moves the index from 1 to 0, where it then stays, so it is left out of the
    // response checks.
    line.processSample (0.0f);
    EXPECT_EQ (line.index, 0);

    const float expected[] = { -0.63f, 0.6031f, 0.63f * 0.6031f, 0.63f * 0.63f * 0.6031f };
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_NEAR (line.processSample (n == 0 ? 1.0f : 0.0f), expected[n], 1e-6f) << "sample " << n;
        EXPECT_EQ (line.index, 0);
    }
}
