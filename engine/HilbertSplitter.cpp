#include "engine/HilbertSplitter.h"

void HilbertSplitter::prepare (float sampleRate) noexcept
{
    for (int i = 0; i < numSections; ++i)
    {
        const float rc = 0.01061033f / splitterPoles[i]; // 1 / (2 pi 15 a)
        const float omega = 1.0f / rc;
        const float k = omega * 0.5f * (1.0f / sampleRate);

        // Bilinear transform of the analogue first-order all-pass, unwarped.
        coef[i] = (1.0f - k) / (1.0f + k);
        negCoef[i] = -coef[i];
    }

    reset();
}

void HilbertSplitter::reset() noexcept
{
    for (int i = 0; i < numSections; ++i)
    {
        xOld[i] = 0.0f;
        yOld[i] = 0.0f;
    }
}

float HilbertSplitter::runChain (float x, int firstSection) noexcept
{
    float u = x;

    for (int i = firstSection; i < firstSection + numSections / 2; ++i)
    {
        const float y = (u - yOld[i]) * negCoef[i] + xOld[i];
        xOld[i] = u;
        yOld[i] = y;
        u = y;
    }

    return u;
}

void HilbertSplitter::process (float x, float* outA, float* outB) noexcept
{
    *outA = runChain (x, 0);
    *outB = runChain (x, numSections / 2);
}

void HilbertSplitter::processStretch (const float* input, float* outA, float* outB, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        process (input[i], outA + i, outB + i);
}
