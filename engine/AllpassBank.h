#pragma once

#include "engine/AllpassDelay.h"

#include <xsimd/xsimd.hpp>

// Kernel template: included by the translation units that build the kernels for one
// instruction set each (KernelsSse2.cpp, KernelsAvx2.cpp).

namespace kernels
{
/** Runs a stretch of one channel through one spread line in place, adding 1e-10 to each
    output against denormals: AllpassDelay::processSample sample by sample, with the same
    bits. The line reads each entry a whole length after writing it, so a run of consecutive
    positions no longer than the line is read before any of them is written: runs of a
    vector's width go at once, the samples before a wrap and at the stretch's end one by one. */
template <class Arch>
void runAllpassLine (AllpassDelay& line, float* samples, int numSamples) noexcept
{
    using Samples = xsimd::batch<float, Arch>;
    constexpr int width = (int) Samples::size;

    float* const buffer = line.buffer;
    const float gain = line.gain;
    const int length = line.length;
    const Samples gains (gain);
    const Samples guard (1.0e-10f);
    int index = line.index;
    float v = line.lastOutput;
    Samples lastOutputs (0.0f);
    bool lastStepWasVector = false;

    for (int i = 0; i < numSamples;)
    {
        if (index + width <= length && i + width <= numSamples)
        {
            const auto x = Samples::load_unaligned (samples + i);
            const auto outputs = Samples::load_unaligned (buffer + index) - gains * x;
            (gains * outputs + x).store_unaligned (buffer + index);
            (outputs + guard).store_unaligned (samples + i);
            lastOutputs = outputs;
            lastStepWasVector = true;
            index = index + width < length ? index + width : 0;
            i += width;
        }
        else
        {
            const float x = samples[i];
            v = buffer[index] - gain * x;
            buffer[index] = gain * v + x;
            index = (index + 1 < length) ? index + 1 : 0;
            samples[i] = v + 1.0e-10f;
            lastStepWasVector = false;
            ++i;
        }
    }

    line.index = index;
    line.lastOutput = lastStepWasVector ? lastOutputs.get (width - 1) : v;
}

/** Runs a stretch of one channel through its eight spread lines in series, in place, adding
    1e-10 after each line. Each line runs over the whole stretch before the next; the result
    equals stepping the lines sample by sample. */
template <class Arch>
void runAllpassBank (AllpassDelay (&bank)[8], float* samples, int numSamples) noexcept
{
    for (auto& line : bank)
        runAllpassLine<Arch> (line, samples, numSamples);
}
} // namespace kernels
