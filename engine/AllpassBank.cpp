/*
 * Scalar form of the spread bank: each of the eight lines in turn runs over the whole stretch in
 * place, keeping its index and last output between calls.
 */
#include "engine/AllpassBank.h"

namespace
{
    void runLine (AllpassDelay& line, float* samples, int numSamples) noexcept
    {
        float* const buffer = line.buffer;
        const float gain = line.gain;
        const int length = line.length;
        int index = line.index;
        float v = line.lastOutput;

        // The same step as AllpassDelay::processSample.
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            v = buffer[index] - gain * x;
            buffer[index] = gain * v + x;
            index = (index + 1 < length) ? index + 1 : 0;
            // Only the sample passed on gets the 1e-10; lastOutput keeps v without it.
            samples[i] = v + 1.0e-10f;
        }

        line.index = index;
        line.lastOutput = v;
    }
}

void runAllpassBank (AllpassDelay (&bank)[8], float* samples, int numSamples) noexcept
{
    for (auto& line : bank)
        runLine (line, samples, numSamples);
}
