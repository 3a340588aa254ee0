/*
 * Tests the chaotic generator. A new generator and reseed both put the state at the same seed,
 * whatever the state was before. After the 112 warm-up draws the next sixteen values match a
 * reference list. Each value f from next lies in [0, 1) and leaves the state exactly f + 19, so
 * the state stays in [19, 20).
 */
#include "engine/ChaosRandom.h"

#include <gtest/gtest.h>

TEST (ChaosRandom, StartsAtSeedAndReseedReturnsToIt)
{
    ChaosRandom random;
    EXPECT_EQ (random.state, 19.19191919191919);

    random.skip (5);
    EXPECT_NE (random.state, 19.19191919191919);

    random.reseed();
    EXPECT_EQ (random.state, 19.19191919191919);
}

TEST (ChaosRandom, SequenceAfterSkippingTheSpreadWarmUp)
{
    ChaosRandom random;
    random.state = 3.0; // reseed must not depend on the previous state
    random.reseed();
    random.skip (112);

    EXPECT_NEAR (random.state, 19.73258386906508, 1e-13);

    const double expected[] = { 0.374866, 0.385438, 0.795219, 0.850687, 0.049777, 0.893989, 0.770780, 0.883749,
                                0.363476, 0.944221, 0.771943, 0.929719, 0.193684, 0.397501, 0.263038, 0.064632 };

    for (double value : expected)
    {
        const double f = random.next();
        EXPECT_NEAR (f, value, 1e-6);
        // Exact equality: the state holds the returned value plus 19 with no rounding difference.
        EXPECT_EQ (random.state, f + 19.0);
    }
}

TEST (ChaosRandom, ValuesStayInUnitIntervalAndStateInItsBand)
{
    ChaosRandom random;

    for (int i = 0; i < 100000; ++i)
    {
        const double f = random.next();
        ASSERT_GE (f, 0.0);
        ASSERT_LT (f, 1.0);
        ASSERT_GE (random.state, 19.0);
        ASSERT_LT (random.state, 20.0);
    }
}
