#pragma once

#include <cmath>
#include <cstddef>

// The test signal that tone_burst.lua plays into the plug-in with its default controls:
// a cosine of 1 kHz and amplitude 0.25 from 0.25 s for 2 s, tied to the transport, so an
// export from the session start holds it at these samples.
struct ToneBurst
{
    static constexpr double frequency = 1000.0;
    static constexpr double amplitude = 0.25;
    static constexpr double startSeconds = 0.25;
    static constexpr double lengthSeconds = 2.0;

    explicit ToneBurst (double rate) : sampleRate (rate) {}

    size_t first() const { return (size_t) std::floor (startSeconds * sampleRate + 0.5); }
    size_t end() const { return first() + (size_t) std::floor (lengthSeconds * sampleRate + 0.5); }
    size_t at (double seconds) const { return (size_t) std::floor (seconds * sampleRate + 0.5); }

    float sample (size_t n) const
    {
        if (n < first() || n >= end())
            return 0.0f;
        return (float) (amplitude * std::cos (2.0 * 3.14159265358979323846 * frequency * (double) (n - first()) / sampleRate));
    }

    double sampleRate;
};
