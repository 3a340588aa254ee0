#pragma once

#include <cmath>

/** Deterministic chaotic generator: squaring the state and keeping the fraction
    gives a reproducible sequence, so line lengths depend only on their inputs. */
struct ChaosRandom
{
    static constexpr double seed = 19.19191919191919;

    // Always within [19, 20) once seeded.
    double state = seed;

    void reseed() noexcept { state = seed; }

    void skip (int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            next();
    }

    /** Returns a value in [0, 1). The square stays below 400, so its integer part
        fits an int and f + 19 is exact. */
    double next() noexcept
    {
        const double square = state * state;
        const double fraction = square - std::trunc (square);
        state = fraction + 19.0;
        return fraction;
    }
};
