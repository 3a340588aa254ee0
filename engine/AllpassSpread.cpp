#include "engine/AllpassSpread.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float halfMicrosecond = 5.0000006e-7f; // one ulp above the float nearest 5e-7

    /** Stage j's share of the base length, about 0.646^j. */
    float stageFactor (int j) noexcept
    {
        return exp2f ((float) j * -0.63054925f);
    }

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

void computeAllpassSpreadLengths (ChaosRandom& random, float spread, float sampleRate, int (&lengths)[2][8]) noexcept
{
    // The lengths must not depend on earlier calls.
    random.reseed();
    random.skip (112);

    const float base = 600000.0f * (spread * spread) + 2000.0f; // half-microseconds

    for (auto& bank : lengths)
    {
        for (int j = 0; j < 8; ++j)
        {
            const float r = (float) random.next();

            int n = (int) std::trunc (500.0f * r + stageFactor (j) * base) | 1;
            n = withoutSmallDivisors (n);

            bank[j] = (int) std::trunc ((float) n * halfMicrosecond * sampleRate);
        }
    }
}

int longestAllpassSpreadLength (int stage, float sampleRate) noexcept
{
    // The start value is largest at spread 1 with the random part at its top, plus one for the
    // odd bit. Raising it stops at the next prime at the latest, and below a million primes
    // lie at most 114 apart.
    const float longestStart = 500.0f + stageFactor (stage) * 602000.0f + 1.0f;
    return (int) std::trunc ((longestStart + 114.0f) * halfMicrosecond * sampleRate) + 1;
}

void reserveAllpassSpread (AllpassDelay (&banks)[2][8], float sampleRate)
{
    for (auto& bank : banks)
        for (int j = 0; j < 8; ++j)
            bank[j].reserve (longestAllpassSpreadLength (j, sampleRate));
}

void sizeAllpassSpread (AllpassDelay (&banks)[2][8], ChaosRandom& random, float spread, float sampleRate) noexcept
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
        }
    }
}

void updateAllpassSpread (AllpassDelay (&banks)[2][8], ChaosRandom& random, float spread, float sampleRate) noexcept
{
    sizeAllpassSpread (banks, random, spread, sampleRate);

    for (auto& bank : banks)
        for (auto& line : bank)
            line.clear();
}

float allpassSpreadSecondsToFallBelow (const AllpassDelay (&banks)[2][8], float floorLevel, float sampleRate) noexcept
{
    float slowest = 0.0f;

    for (const auto& bank : banks)
        for (const auto& line : bank)
            if (line.gain > 0.0f && line.gain < 1.0f)
                slowest = std::max (slowest, std::log (floorLevel) / std::log (line.gain) * (float) line.length / sampleRate);

    return slowest;
}
