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
    positions no longer than the line is read before any of them is written. The stretch goes
    in runs that end at the line's wrap or at the stretch's end; within a run, steps of a
    vector's width, then the rest one by one. */
template <class Arch>
void runAllpassLine (AllpassDelay& line, float* samples, int numSamples) noexcept
{
    using Samples = xsimd::batch<float, Arch>;
    constexpr int width = (int) Samples::size;

    const float gain = line.gain;
    const int length = line.length;
    const Samples gains (gain);
    const Samples guard (1.0e-10f);
    int index = line.index;

    for (int i = 0; i < numSamples;)
    {
        float* const entries = line.buffer + index;
        float* const x = samples + i;
        // At least one step: a line just resized may hold its index at or past its length.
        // (No std::min here: an inline function shared with the SSE2 kernels must not be built
        // for AVX2.)
        const int untilWrap = length - index > 1 ? length - index : 1;
        const int run = untilWrap < numSamples - i ? untilWrap : numSamples - i;
        int t = 0;

        for (; t + width <= run; t += width)
        {
            const auto in = Samples::load_unaligned (x + t);
            const auto outputs = Samples::load_unaligned (entries + t) - gains * in;
            (gains * outputs + in).store_unaligned (entries + t);
            (outputs + guard).store_unaligned (x + t);
        }

        for (; t < run; ++t)
        {
            const float in = x[t];
            const float output = entries[t] - gain * in;
            entries[t] = gain * output + in;
            x[t] = output + 1.0e-10f;
        }

        index = index + run < length ? index + run : 0;
        i += run;
    }

    line.index = index;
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
