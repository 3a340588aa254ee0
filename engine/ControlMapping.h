#pragma once

#include <cmath>

/** The engine values of the controls: each a pure function of a control's value (in its
    parameter's own units) and, where it matters, the sample rate. Single precision throughout;
    the constants are the single-precision values of the multiples of pi they stand for. */
namespace mapping
{
/** Coupled-form oscillator coefficient for a phase step given in radians times the rate. */
inline float oscillatorCoefficient (float radiansPerSecond, float sampleRate) noexcept
{
    return 2.0f * std::sin (radiansPerSecond / sampleRate);
}

/** Shift of -80 to +80 Hz, 0 at v = 0.5 (constants 160 pi and 80 pi). */
inline float shiftCoefficient (float v, float sampleRate) noexcept
{
    return oscillatorCoefficient (v * 502.65485f - 251.32742f, sampleRate);
}

/** Pitch modulation rate 2.6 v^3 + 0.2 Hz. */
inline float pitchLfoCoefficient (float v, float sampleRate) noexcept
{
    return oscillatorCoefficient ((v * v) * 8.1681404f * v + 0.62831855f, sampleRate);
}

/** Delay modulation rate 2 v^4 + 0.1 Hz. */
inline float delayLfoCoefficient (float v, float sampleRate) noexcept
{
    return oscillatorCoefficient (((v * v) * (v * v)) * 6.2831855f + 0.31415927f, sampleRate);
}

/** Common shift of -440 to +440 Hz, 0 at v = 0.5 (constants 880 pi and 440 pi). */
inline float pitchAllCoefficient (float v, float sampleRate) noexcept
{
    return oscillatorCoefficient (v * 2764.6016f - 1382.3008f, sampleRate);
}

/** Up to a third of a second; the factor is the float just below one third. */
inline int delaySamples (float v, float sampleRate) noexcept
{
    return (int) ((v * 0.3333333f) * sampleRate);
}

// The depths and the fade step below are given at 44.1 kHz and scaled, so that they sound the
// same at every rate.

/** Pitch modulation depth, added to a shift coefficient: up to 0.01 at 44.1 kHz, a swing of
    about 70 Hz either way. */
inline float pitchModDepthCoefficient (float v, float sampleRate) noexcept
{
    return (0.01f * v) * (44100.0f / sampleRate);
}

/** Delay modulation depth: up to 550 samples at 44.1 kHz, 12.5 ms either way. */
inline float delayModDepthSamples (float v, float sampleRate) noexcept
{
    return (550.0f * v) * (sampleRate / 44100.0f);
}

/** Per-sample step of a person's delay-change fade: 0.0002 at 44.1 kHz, the same 113 ms from
    full level to silence at every rate. */
inline float delayFadeStep (float sampleRate) noexcept
{
    return 0.0002f * (44100.0f / sampleRate);
}

/** The longest delay, in whole samples, at a rate: the longest delay time plus the deepest
    delay modulation. */
inline int longestModulatedDelay (float sampleRate) noexcept
{
    return delaySamples (1.0f, sampleRate) + (int) std::ceil (delayModDepthSamples (1.0f, sampleRate));
}

/** The active fade takes a quarter of a second either way. */
inline float activeStepSize (float sampleRate) noexcept
{
    return 4.0f / sampleRate;
}

/** Equal-power-like pan law 1.5u - 0.5u^3: u = 1 - v for the left, u = v for the right. */
inline float panGain (float u) noexcept
{
    return ((u * u) * -0.5f + 1.5f) * u;
}

/** A person's gain, 0.1 to 0.5. */
inline float personGain (float v) noexcept
{
    return 0.4f * v + 0.1f;
}

/** Output wet and dry gains, 0 to 4. */
inline float outputGain (float v) noexcept
{
    return (v * v) * 4.0f;
}

/** The bass cut's corner: 400 Hz on, 50 Hz off. */
inline float bassCutCorner (bool on) noexcept
{
    return on ? 400.0f : 50.0f;
}

/** The bass cut's coefficient when the switch changes, 1 - 2 pi corner / rate, with the corner
    frequency's 2 pi (2513.2742 or 314.15927) formed first. */
inline float bassCutCoefficient (bool on, float filterRate) noexcept
{
    return 1.0f - (on ? 2513.2742f : 314.15927f) / filterRate;
}

/** The same coefficient when the rate changes, formed from the stored corner. */
inline float bassCutCoefficientAtRate (float corner, float sampleRate) noexcept
{
    return 1.0f - corner * 6.2831855f * (1.0f / sampleRate);
}
} // namespace mapping
