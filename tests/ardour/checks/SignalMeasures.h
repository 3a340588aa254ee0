#pragma once

#include <cstddef>
#include <vector>

// Measures taken on exported audio. Ranges are [begin, end) sample indices.

struct Level
{
    size_t nonFinite = 0; // NaN or infinite samples
    double peak = 0;
    double rms = 0;
};

Level measureLevel (const std::vector<float>& x, size_t begin, size_t end);

// Frequency in Hz of the strongest sinusoid between lowHz and highHz, from the peak of the
// Hann-windowed spectrum, refined to well below a hundredth of a hertz.
double dominantFrequency (const std::vector<float>& x, size_t begin, size_t end, double sampleRate,
                          double lowHz, double highHz);

// First index from begin whose magnitude reaches threshold, or end when none does.
size_t firstIndexAbove (const std::vector<float>& x, size_t begin, size_t end, float threshold);

// Power spectrum of a Hann-windowed stretch, zero-padded to the next power of two that holds
// it: bin k lies at k * sampleRate / fftSize.
struct PowerSpectrum
{
    double binHz = 0;
    std::vector<double> power;

    // Share of the total power in the bins from lowHz up to (not including) highHz.
    double fraction (double lowHz, double highHz) const;

    // Frequency of the strongest bin from lowHz up to highHz.
    double peakHz (double lowHz, double highHz) const;
};

PowerSpectrum powerSpectrum (const std::vector<double>& x, double sampleRate);
