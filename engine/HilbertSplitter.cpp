#include "engine/HilbertSplitter.h"

#include <xsimd/xsimd.hpp>

void HilbertSplitter::prepare (float sampleRate) noexcept
{
    for (int i = 0; i < numSections; ++i)
    {
        const float rc = 0.01061033f / splitterPoles[i]; // 1 / (2 pi 15 a)
        const float omega = 1.0f / rc;
        const float k = omega * 0.5f * (1.0f / sampleRate);

        // Bilinear transform of the analogue first-order all-pass, unwarped.
        const float c = (1.0f - k) / (1.0f + k);

        for (int channel = 0; channel < 2; ++channel)
        {
            coef[i % sectionsPerChain][laneOf (channel, i)] = c;
            negCoef[i % sectionsPerChain][laneOf (channel, i)] = -c;
        }
    }

    reset();
}

void HilbertSplitter::reset() noexcept
{
    for (int s = 0; s < sectionsPerChain; ++s)
    {
        for (int lane = 0; lane < numLanes; ++lane)
        {
            xOld[s][lane] = 0.0f;
            yOld[s][lane] = 0.0f;
        }
    }
}

void HilbertSplitter::process (int channel, float x, float* outA, float* outB) noexcept
{
    for (int chain = 0; chain < 2; ++chain)
    {
        const int lane = 2 * channel + chain;
        float u = x;

        for (int s = 0; s < sectionsPerChain; ++s)
        {
            const float y = (u - yOld[s][lane]) * negCoef[s][lane] + xOld[s][lane];
            xOld[s][lane] = u;
            yOld[s][lane] = y;
            u = y;
        }

        *(chain == 0 ? outA : outB) = u;
    }
}

void HilbertSplitter::processStretch (const float* left, const float* right, float* entries, int numSamples) noexcept
{
    // Four lanes: SSE2, whatever the machine; a wider vector would have nothing to fill it.
    using Lanes = xsimd::batch<float, xsimd::sse2>;

    Lanes c[sectionsPerChain], x[sectionsPerChain], y[sectionsPerChain];

    for (int s = 0; s < sectionsPerChain; ++s)
    {
        c[s] = Lanes::load_aligned (negCoef[s]);
        x[s] = Lanes::load_aligned (xOld[s]);
        y[s] = Lanes::load_aligned (yOld[s]);
    }

    for (int i = 0; i < numSamples; ++i)
    {
        Lanes u = _mm_shuffle_ps (_mm_load_ss (left + i), _mm_load_ss (right + i), 0); // L L R R

        for (int s = 0; s < sectionsPerChain; ++s)
        {
            const Lanes out = (u - y[s]) * c[s] + x[s];
            x[s] = u;
            y[s] = out;
            u = out;
        }

        u.store_aligned (entries + 4 * i);
    }

    for (int s = 0; s < sectionsPerChain; ++s)
    {
        x[s].store_aligned (xOld[s]);
        y[s].store_aligned (yOld[s]);
    }
}
