/*
 * Runs the output high-pass and scales it by gain, either for one channel or for both channels at
 * once in the two low lanes of an SSE2 vector. Both paths store the same memories back into the
 * filters.
 */
#include "engine/BassCutFilter.h"

#include <xsimd/xsimd.hpp>

void BassCutFilter::processStretch (float* samples, int numSamples, float gain) noexcept
{
    // The memories in locals: a store to samples could otherwise be a store to them, and
    // every step would wait for it.
    float x1 = lastInput;
    float y1 = lastOutput;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = samples[i];
        const float y = coef * y1 + (x - x1);
        x1 = x;
        y1 = y;
        samples[i] = y * gain;
    }

    lastInput = x1;
    lastOutput = y1;
}

void cutBassOfBoth (BassCutFilter (&filters)[2], float* left, float* right, int numSamples, float gain) noexcept
{
    using Lanes = xsimd::batch<float, xsimd::sse2>; // left, right, two lanes unused
    const auto& [l, r] = filters;
    // Lanes 2 and 3 start at zero and receive only zero inputs, so they stay zero.
    const Lanes coef = _mm_setr_ps (l.coef, r.coef, 0.0f, 0.0f);
    const Lanes gains (gain);
    Lanes x1 = _mm_setr_ps (l.lastInput, r.lastInput, 0.0f, 0.0f);
    Lanes y1 = _mm_setr_ps (l.lastOutput, r.lastOutput, 0.0f, 0.0f);

    for (int i = 0; i < numSamples; ++i)
    {
        // _mm_load_ss zeroes the upper lanes, so unpacking the two loads gives (left, right, 0,
        // 0).
        const Lanes x = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
        const Lanes y = coef * y1 + (x - x1);
        x1 = x;
        y1 = y;

        const __m128 out = y * gains;
        _mm_store_ss (left + i, out);
        // Shuffle control 1 moves lane 1, the right output, into lane 0 for the single-float
        // store.
        _mm_store_ss (right + i, _mm_shuffle_ps (out, out, 1));
    }

    // Lane c of each stored vector holds channel c's memory.
    alignas (16) float memories[2][4];
    x1.store_aligned (memories[0]);
    y1.store_aligned (memories[1]);

    for (int c = 0; c < 2; ++c)
    {
        filters[c].lastInput = memories[0][c];
        filters[c].lastOutput = memories[1][c];
    }
}
