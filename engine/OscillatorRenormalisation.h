#pragma once

#include <xsimd/xsimd.hpp>

#include <cfloat>
#include <cmath>

// The correction of a coupled-form oscillator, written once for one person (floats: a change of
// a control) and for a group of persons (xsimd batches: the renderer's kernels), so that both
// scale by the same bits.

namespace oscillator
{
/** The scalar form of xsimd::select. */
inline __attribute__ ((always_inline)) float select (bool condition, float ifTrue, float ifFalse) noexcept
{
    return condition ? ifTrue : ifFalse;
}

/** Puts an oscillator (s, c) back on the unit ellipse of its rotation with coefficient k, on
    which q = s^2 + c^2 - k s c stays 1, by scaling both by g. Near it (q within 1/8 of 1), the
    first-order step g = (3 - q) / 2 leaves q within 0.012 of 1, and the next step within 1e-4;
    further off, where that step comes back slowly or not at all (from q = 5 on it runs away),
    g = 1 / sqrt (q), each operation exactly rounded, so that every instruction set gets the same
    bits. An oscillator with no amplitude to scale (q not above 0, or not finite) starts again at
    phase 0, which lies on every ellipse. T is float or an xsimd batch of floats. */
template <class T>
inline __attribute__ ((always_inline)) void renormalise (T& s, T& c, T k) noexcept
{
    using std::abs;
    using std::sqrt;

    const T q = s * s + c * c - k * s * c;
    const auto nearOne = abs (q - T (1.0f)) <= T (0.125f);
    const auto scalable = (q > T (0.0f)) & (q <= T (FLT_MAX));
    const T g = select (nearOne, (T (3.0f) - q) * T (0.5f), T (1.0f) / sqrt (q));
    s = select (scalable, s * g, T (0.0f));
    c = select (scalable, c * g, T (1.0f));
}
} // namespace oscillator
