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

    // A section's previous input is the previous output of the section before it, so only the
    // first section's is kept apart: coefficients and state fit the sixteen registers, and the
    // recursions do not wait for memory. (Named one by one: the compiler keeps an array of
    // them in memory.)
    const Lanes c0 = Lanes::load_aligned (negCoef[0]), c1 = Lanes::load_aligned (negCoef[1]),
                c2 = Lanes::load_aligned (negCoef[2]), c3 = Lanes::load_aligned (negCoef[3]),
                c4 = Lanes::load_aligned (negCoef[4]), c5 = Lanes::load_aligned (negCoef[5]);
    Lanes y0 = Lanes::load_aligned (yOld[0]), y1 = Lanes::load_aligned (yOld[1]), y2 = Lanes::load_aligned (yOld[2]),
          y3 = Lanes::load_aligned (yOld[3]), y4 = Lanes::load_aligned (yOld[4]), y5 = Lanes::load_aligned (yOld[5]);
    Lanes firstInput = Lanes::load_aligned (xOld[0]);

    for (int i = 0; i < numSamples; ++i)
    {
        const Lanes x = _mm_shuffle_ps (_mm_load_ss (left + i), _mm_load_ss (right + i), 0); // L L R R
        const Lanes out0 = (x - y0) * c0 + firstInput;
        const Lanes out1 = (out0 - y1) * c1 + y0;
        const Lanes out2 = (out1 - y2) * c2 + y1;
        const Lanes out3 = (out2 - y3) * c3 + y2;
        const Lanes out4 = (out3 - y4) * c4 + y3;
        const Lanes out5 = (out4 - y5) * c5 + y4;
        firstInput = x;
        y0 = out0, y1 = out1, y2 = out2, y3 = out3, y4 = out4, y5 = out5;
        out5.store_aligned (entries + 4 * i);
    }

    const Lanes y[sectionsPerChain] = { y0, y1, y2, y3, y4, y5 };
    firstInput.store_aligned (xOld[0]);

    for (int s = 0; s < sectionsPerChain; ++s)
    {
        y[s].store_aligned (yOld[s]);

        if (s > 0)
            y[s - 1].store_aligned (xOld[s]);
    }
}
