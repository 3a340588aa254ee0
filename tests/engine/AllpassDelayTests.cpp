#include "engine/AllpassDelay.h"

#include <gtest/gtest.h>

#include <vector>

TEST (AllpassDelay, NewLineHasDefaultGeometry)
{
    AllpassDelay line;
    EXPECT_EQ (line.length, 8192);
    EXPECT_EQ (line.capacity, 8193);
    EXPECT_EQ (line.index, 1);
    EXPECT_EQ (line.lastOutput, 0.0f);
    EXPECT_NE (line.buffer, nullptr);
}

class AllpassDelaySized : public ::testing::Test
{
protected:
    static constexpr float sentinel = 12345.0f;

    void fillWithSentinel()
    {
        for (int i = 0; i < line.capacity; ++i)
            line.buffer[i] = sentinel;
        line.lastOutput = sentinel;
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
    EXPECT_EQ (line.capacity, 8193);
    EXPECT_EQ (line.length, 100);
    EXPECT_EQ (line.index, 1);
    EXPECT_EQ (line.buffer[0], sentinel);
    EXPECT_EQ (line.buffer[100], sentinel);
    EXPECT_EQ (line.lastOutput, sentinel);

    line.index = 42;
    line.clear();

    for (int i = 0; i <= 100; ++i)
        ASSERT_EQ (line.buffer[i], 0.0f) << "entry " << i;
    EXPECT_EQ (line.buffer[101], sentinel);
    EXPECT_EQ (line.buffer[8192], sentinel);
    EXPECT_EQ (line.lastOutput, 0.0f);
    EXPECT_EQ (line.index, 42);
}

TEST_F (AllpassDelaySized, LengthFillingCapacityExactlyStillFits)
{
    fillWithSentinel();
    float* const before = line.buffer;

    line.setSize (8192);

    EXPECT_EQ (line.buffer, before);
    EXPECT_EQ (line.capacity, 8193);
}

TEST_F (AllpassDelaySized, SetSizeNeverAllocatesAndHoldsTheLengthWithinTheBuffer)
{
    fillWithSentinel();
    float* const before = line.buffer;

    line.setSize (20000);

    EXPECT_EQ (line.buffer, before);
    EXPECT_EQ (line.capacity, 8193);
    EXPECT_EQ (line.length, 8192);
    EXPECT_EQ (line.index, 1);
}

TEST_F (AllpassDelaySized, ReserveGrowsToExactlyTheLengthZeroedAndNeverShrinks)
{
    line.setSize (100);
    line.index = 17;
    fillWithSentinel();
    float* const before = line.buffer;

    EXPECT_TRUE (line.reserve (8192));
    EXPECT_EQ (line.buffer, before) << "room enough already";

    EXPECT_TRUE (line.reserve (20000));
    EXPECT_EQ (line.capacity, 20001);
    EXPECT_EQ (line.length, 100);
    EXPECT_EQ (line.index, 17);
    EXPECT_EQ (line.lastOutput, 0.0f);
    for (int i = 0; i <= 20000; ++i)
        ASSERT_EQ (line.buffer[i], 0.0f) << "entry " << i;

    float* const grown = line.buffer;
    EXPECT_TRUE (line.reserve (100));
    line.setSize (20000);
    EXPECT_EQ (line.buffer, grown);
    EXPECT_EQ (line.capacity, 20001);
    EXPECT_EQ (line.length, 20000);
}

TEST_F (AllpassDelaySized, OutOfMemoryKeepsTheBufferLengthAndIndex)
{
    line.setSize (100);
    fillWithSentinel();
    line.index = 17;
    float* const before = line.buffer;

    AllpassDelay::allocate = [] (std::size_t) -> void* { return nullptr; };
    EXPECT_FALSE (line.reserve (20000));
    AllpassDelay::allocate = std::malloc;

    EXPECT_EQ (line.buffer, before);
    EXPECT_EQ (line.capacity, 8193);
    EXPECT_EQ (line.length, 100);
    EXPECT_EQ (line.index, 17);
    EXPECT_EQ (line.buffer[8192], sentinel);
    EXPECT_EQ (line.lastOutput, sentinel);

    // With memory again, the same call grows the line.
    EXPECT_TRUE (line.reserve (20000));
    EXPECT_EQ (line.capacity, 20001);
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
    {
        out[n] = line.processSample (n == 0 ? 1.0f : 0.0f);
        EXPECT_EQ (line.lastOutput, out[n]);
    }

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
    EXPECT_NEAR (energy, 1.0, 1e-5);
}

TEST (AllpassDelay, ZeroLengthLineIsOneSampleAllpassFromItsSecondStep)
{
    AllpassDelay line;
    line.setGain (0.63f);
    line.setSize (0);
    line.clear();

    line.processSample (0.0f);
    EXPECT_EQ (line.index, 0);

    const float expected[] = { -0.63f, 0.6031f, 0.63f * 0.6031f, 0.63f * 0.63f * 0.6031f };
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_NEAR (line.processSample (n == 0 ? 1.0f : 0.0f), expected[n], 1e-6f) << "sample " << n;
        EXPECT_EQ (line.index, 0);
    }
}
