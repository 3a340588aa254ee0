#include "engine/AllpassSpread.h"

#include <cmath>

namespace
{
    // Raises n to the smallest value at or above it with no divisor from 2 to s,
    // where s comes from the starting value.
    int withoutSmallDivisors (int n)
    {
        const int s = (int) std::trunc (std::sqrt ((float) n));

        for (int g = 2; g <= s;)
        {
            if (n % g == 0)
            {
                ++n;
                g = 2;
            }
            else
            {
                ++g;
            }
        }

        return n;
    }
}

void computeAllpassSpreadLengths (ChaosRandom& random, float spread, float sampleRate, int (&lengths)[2][8])
{
    // The lengths must not depend on earlier calls.
    random.reseed();
    random.skip (112);

    const float base = 600000.0f * (spread * spread) + 2000.0f; // half-microseconds

    for (auto& bank : lengths)
    {
        for (int j = 0; j < 8; ++j)
        {
            const float stageFactor = exp2f ((float) j * -0.63054925f);
            const float r = (float) random.next();

            int n = (int) std::trunc (500.0f * r + stageFactor * base) | 1;
            n = withoutSmallDivisors (n);

            // One ulp above the float nearest 5e-7: half a microsecond in seconds.
            bank[j] = (int) std::trunc ((float) n * 5.0000006e-7f * sampleRate);
        }
    }
}

void updateAllpassSpread (AllpassDelay (&banks)[2][8], ChaosRandom& random, float spread, float sampleRate)
{
    int lengths[2][8];
    computeAllpassSpreadLengths (random, spread, sampleRate, lengths);

    for (int c = 0; c < 2; ++c)
    {
        for (int j = 0; j < 8; ++j)
        {
            auto& line = banks[c][j];
            line.setGain (0.63f);
            line.setSize (lengths[c][j]);
            line.clear();
        }
    }
}
