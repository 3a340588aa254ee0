/*
 * Tests how the allpass spread turns a spread value and a sample rate into the lengths of two
 * banks of eight lines, and how those lengths reach the banks. A table of reference lengths pins
 * the computation down for each spread and rate. The lengths are shown to be independent of the
 * draws made before the call, because the call restarts the generator and then advances it by a
 * fixed count. Fixture tests check that updateAllpassSpread zeroes and resets every line. After
 * reserveAllpassSpread at a rate, updates at that rate keep each line's buffer.
 */
#include "engine/AllpassSpread.h"
#include "support/CountedAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace
{
    // One reference row: the spread and rate passed in, and the expected lengths of the left
    // (lengths[0]) and right (lengths[1]) lines, indexed by stage.
    struct SpreadCase
    {
        float spread;
        float sampleRate;
        int left[8];
        int right[8];
    };

    // The last three rows sit on rounding edges: the first two change by one sample
    // if the half-microsecond factor is the float nearest 5e-7 rather than one ulp
    // above it, the last if the base is formed as (600000 * spread) * spread.
    const SpreadCase spreadCases[] = {
        { 0.0f, 44100.0f, { 48, 32, 27, 21, 8, 14, 11, 11 }, { 48, 39, 26, 22, 9, 9, 6, 2 } },
        { 0.5f, 44100.0f, { 3355, 2169, 1407, 912, 584, 386, 252, 166 }, { 3355, 2175, 1406, 913, 585, 381, 246, 158 } },
        { 1.0f, 48000.0f, { 14452, 9337, 6037, 3904, 2515, 1635, 1058, 688 }, { 14452, 9344, 6037, 3904, 2517, 1629, 1052, 678 } },
        { 0.696f, 88200.0f, { 12914, 8345, 5402, 3497, 2247, 1470, 954, 625 }, { 12914, 8357, 5401, 3498, 2250, 1460, 943, 606 } },
        { 0.887f, 88200.0f, { 20915, 13512, 8740, 5653, 3640, 2370, 1535, 1000 }, { 20915, 13524, 8739, 5655, 3644, 2359, 1525, 982 } },
        { 0.996f, 96000.0f, { 28675, 18526, 11979, 7746, 4991, 3244, 2101, 1366 }, { 28674, 18538, 11979, 7749, 4994, 3233, 2088, 1346 } },
    };

    // gtest finds this overload by argument-dependent lookup and uses it to name a failing row,
    // instead of printing the struct's raw bytes.
    void PrintTo (const SpreadCase& c, std::ostream* os)
    {
        *os << "spread " << c.spread << " at " << c.sampleRate << " Hz";
    }

    class AllpassSpreadLengths : public ::testing::TestWithParam<SpreadCase> {};
}

// Each row is computed from a newly constructed generator and compared stage by stage, so a
// failure names the exact channel and line.
TEST_P (AllpassSpreadLengths, MatchReferenceTable)
{
    const auto& c = GetParam();
    ChaosRandom random;
    int lengths[2][8];

    computeAllpassSpreadLengths (random, c.spread, c.sampleRate, lengths);

    for (int j = 0; j < 8; ++j)
    {
        EXPECT_EQ (lengths[0][j], c.left[j]) << "left line " << j;
        EXPECT_EQ (lengths[1][j], c.right[j]) << "right line " << j;
    }
}

INSTANTIATE_TEST_SUITE_P (Table, AllpassSpreadLengths, ::testing::ValuesIn (spreadCases));

// The second call follows 37 extra draws but must give the same lengths, so the computation cannot
// continue from whatever state it is handed.
TEST (AllpassSpread, LengthsDoNotDependOnEarlierUse)
{
    ChaosRandom random;
    int first[2][8];
    int second[2][8];

    computeAllpassSpreadLengths (random, 0.5f, 44100.0f, first);
    random.skip (37);
    computeAllpassSpreadLengths (random, 0.5f, 44100.0f, second);

    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ (first[c][j], second[c][j]);

    // 112 warm-up draws plus one per line.
    ChaosRandom reference;
    // A fresh generator advanced by 128 draws must land on exactly the state the two calls left
    // behind, so each call restarts from the seed before drawing.
    reference.skip (112 + 16);
    EXPECT_EQ (random.state, reference.state);
}

class AllpassSpreadBanks : public ::testing::Test
{
protected:
    // Puts 1.0 in every slot up to capacity and moves the index to 3, so that the checks below
    // pass only if an update really zeroes the entries and resets the index.
    void dirtyEveryLine()
    {
        for (auto& bank : banks)
            for (auto& line : bank)
            {
                for (int i = 0; i < line.capacity(); ++i)
                    line.buffer[i] = 1.0f;
                line.index = 3;
            }
    }

    AllpassDelay banks[2][8];
    ChaosRandom random;
};

// At spread 0.5 and 44100 Hz, with no reserve first, every line must get the freshly computed
// length, gain 0.63, index 1 and capacity 8193, even though the longest length there is 3355.
TEST_F (AllpassSpreadBanks, UpdateSizesClearsAndSetsGainOfAllSixteenLines)
{
    dirtyEveryLine();

    updateAllpassSpread (banks, random, 0.5f, 44100.0f);

    int expected[2][8];
    ChaosRandom reference;
    computeAllpassSpreadLengths (reference, 0.5f, 44100.0f, expected);

    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 8; ++j)
        {
            const auto& line = banks[c][j];
            EXPECT_EQ (line.length, expected[c][j]);
            EXPECT_EQ (line.gain, 0.63f);
            EXPECT_EQ (line.index, 1);
            EXPECT_EQ (line.capacity(), 8193);
            // A line of length L uses L + 1 entries, 0 through L, so every one of them must have
            // been zeroed.
            for (int i = 0; i <= line.length; ++i)
                ASSERT_EQ (line.buffer[i], 0.0f) << "bank " << c << " line " << j << " entry " << i;
        }
}

// After a reserve at 48000 Hz, each update at that rate must keep the buffer pointers taken right
// after the reserve. The spreads run 1.0, 0.0, 0.5, 0.996, so the lines shrink and grow again
// between calls.
TEST_F (AllpassSpreadBanks, ReservedForTheRateNoSpreadAllocatesOrShortensALine)
{
    reserveAllpassSpread (banks, 48000.0f);
    float* buffers[2][8];
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 8; ++j)
            buffers[c][j] = banks[c][j].buffer;

    const allocations::Refused outOfMemory;

    for (const float spread : { 1.0f, 0.0f, 0.5f, 0.996f })
    {
        dirtyEveryLine();
        updateAllpassSpread (banks, random, spread, 48000.0f);

        int expected[2][8];
        ChaosRandom reference;
        computeAllpassSpreadLengths (reference, spread, 48000.0f, expected);

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < 8; ++j)
            {
                const auto& line = banks[c][j];
                // The same pointer as right after the reserve means the update reused the reserved
                // storage instead of replacing it.
                EXPECT_EQ (line.buffer, buffers[c][j]);
                EXPECT_EQ (line.length, expected[c][j]) << "spread " << spread << " bank " << c << " line " << j;
                for (int i = 0; i <= line.length; ++i)
                    ASSERT_EQ (line.buffer[i], 0.0f) << "bank " << c << " line " << j << " entry " << i;
            }
    }
}

// The bound that reserveAllpassSpread uses holds every length at every spread, and wastes
// little: within 1.5 percent (and 40 samples) of the longest length found at each stage.
TEST (AllpassSpread, LongestLengthBoundsEverySpread)
{
    // For each rate, spreads 0.000 to 1.000 in 1001 steps are swept, keeping per stage the longest
    // of the left and right lengths.
    for (const float rate : { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        int longest[8] = {};
        ChaosRandom random;

        for (int k = 0; k <= 1000; ++k)
        {
            int lengths[2][8];
            computeAllpassSpreadLengths (random, (float) k / 1000.0f, rate, lengths);

            for (int j = 0; j < 8; ++j)
                longest[j] = std::max ({ longest[j], lengths[0][j], lengths[1][j] });
        }

        for (int j = 0; j < 8; ++j)
        {
            // The bound must hold the longest length found, and exceed it by little. If the
            // longest were 14452, the bound could be at most 14452 * 1.015 + 40 = 14708.78.
            const int bound = longestAllpassSpreadLength (j, rate);
            EXPECT_GE (bound, longest[j]) << "stage " << j << " at " << rate << " Hz";
            EXPECT_LE (bound, longest[j] * 1.015 + 40) << "stage " << j << " at " << rate << " Hz";
        }
    }
}
