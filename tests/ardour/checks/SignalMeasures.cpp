/*
 * Measures exported audio: levels, the first sample over a threshold, a single-frequency estimator
 * and a zero-padded power spectrum. dominantFrequency scans windowedMagnitude, a Hann-windowed
 * Goertzel evaluation at any frequency, then narrows the peak by golden-section search.
 * powerSpectrum windows the whole stretch and runs the radix-2 fft over it. Both use the same Hann
 * window.
 */
#include "SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Symmetric window over n points: 0 at i = 0 and i = n - 1, 1 at the middle.
double hann (size_t i, size_t n)
{
    return 0.5 - 0.5 * std::cos (2.0 * pi * (double) i / (double) (n - 1));
}

// Magnitude of the windowed stretch's spectrum at one frequency (Goertzel recurrence).
double windowedMagnitude (const std::vector<float>& x, size_t begin, size_t end, double hz, double sampleRate)
{
    // Goertzel works at any real frequency, not only at bin centres, which the refinement in
    // dominantFrequency needs.
    const size_t n = end - begin;
    const double coefficient = 2.0 * std::cos (2.0 * pi * hz / sampleRate);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double s0 = hann (i, n) * x[begin + i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // s1² + s2² − c·s1·s2 is the squared magnitude; the max with 0 keeps rounding error from
    // reaching sqrt as a negative value.
    return std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
}

// In-place iterative radix-2 transform, so the size must be a power of two. The first loop moves
// each element to its bit-reversed index; each later pass merges butterflies of length 2, 4, … n.
void fft (std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const std::complex<double> step = std::polar (1.0, -2.0 * pi / (double) length);
        for (size_t i = 0; i < n; i += length)
        {
            std::complex<double> w (1.0);
            for (size_t k = 0; k < length / 2; ++k, w *= step)
            {
                const auto u = a[i + k], v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
            }
        }
    }
}
} // namespace

Level measureLevel (const std::vector<float>& x, size_t begin, size_t end)
{
    Level level;
    double sum = 0;
    size_t counted = 0;
    // Clamped to x.size(), so an end past the data measures only what exists. NaN and infinite
    // samples are counted, but they are kept out of peak and RMS.
    for (size_t i = begin; i < std::min (end, x.size()); ++i)
    {
        if (! std::isfinite (x[i]))
        {
            ++level.nonFinite;
            continue;
        }
        level.peak = std::max (level.peak, (double) std::fabs (x[i]));
        sum += (double) x[i] * x[i];
        ++counted;
    }
    // An empty range, or one that is all non-finite, gives rms 0.
    level.rms = counted > 0 ? std::sqrt (sum / (double) counted) : 0.0;
    return level;
}

double dominantFrequency (const std::vector<float>& x, size_t begin, size_t end, double sampleRate,
                          double lowHz, double highHz)
{
    // Coarse scan at a quarter of the window's resolution, then a golden-section search
    // around the best point (the main lobe is unimodal).
    const double step = sampleRate / (double) (end - begin) / 4.0;
    // Example: 4800 samples at 48000 Hz give 10 Hz resolution and a 2.5 Hz scan step.
    double best = lowHz, bestMagnitude = -1;
    for (double hz = lowHz; hz <= highHz; hz += step)
    {
        const double m = windowedMagnitude (x, begin, end, hz, sampleRate);
        if (m > bestMagnitude)
        {
            bestMagnitude = m;
            best = hz;
        }
    }
    const double ratio = (std::sqrt (5.0) - 1.0) / 2.0;
    // The bracket spans one step either side of the best scan point. Each round keeps the side of
    // the higher interior probe, stopping once the bracket is under 1e-4 Hz.
    double a = best - step, b = best + step;
    while (b - a > 1e-4)
    {
        const double c = b - ratio * (b - a), d = a + ratio * (b - a);
        if (windowedMagnitude (x, begin, end, c, sampleRate) > windowedMagnitude (x, begin, end, d, sampleRate))
            b = d;
        else
            a = c;
    }
    return (a + b) / 2.0;
}

size_t firstIndexAbove (const std::vector<float>& x, size_t begin, size_t end, float threshold)
{
    for (size_t i = begin; i < std::min (end, x.size()); ++i)
        if (std::fabs (x[i]) >= threshold)
            return i;
    // Returns end, not x.size(), when nothing reaches threshold, even if end lies past the data.
    return end;
}

double PowerSpectrum::fraction (double lowHz, double highHz) const
{
    double inside = 0, total = 0;
    for (size_t k = 0; k < power.size(); ++k)
    {
        total += power[k];
        // Bin k sits at k·binHz; highHz is exclusive.
        const double hz = (double) k * binHz;
        if (hz >= lowHz && hz < highHz)
            inside += power[k];
    }
    return total > 0 ? inside / total : 0.0;
}

double PowerSpectrum::peakHz (double lowHz, double highHz) const
{
    size_t best = 0;
    for (size_t k = 0; k < power.size(); ++k)
    {
        const double hz = (double) k * binHz;
        if (hz >= lowHz && hz < highHz && (best == 0 || power[k] > power[best]))
            best = k;
    }
    // A range that holds no bin yields 0 Hz.
    return (double) best * binHz;
}

PowerSpectrum powerSpectrum (const std::vector<double>& x, double sampleRate)
{
    // Next power of two at or above the length: 3000 samples pad to 4096.
    size_t size = 1;
    while (size < x.size())
        size <<= 1;
    std::vector<std::complex<double>> a (size);
    for (size_t i = 0; i < x.size(); ++i)
        a[i] = hann (i, x.size()) * x[i];
    fft (a);

    PowerSpectrum spectrum;
    spectrum.binHz = sampleRate / (double) size;
    spectrum.power.resize (size / 2 + 1);
    // Only bins 0 to size/2 are kept: the input is real, so the upper bins mirror these.
    for (size_t k = 0; k <= size / 2; ++k)
        spectrum.power[k] = std::norm (a[k]);
    return spectrum;
}
