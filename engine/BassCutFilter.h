#pragma once

/** One-pole high-pass y[n] = coef * y[n-1] + x[n] - x[n-1] at the output of one channel. */
struct BassCutFilter
{
    float sampleRate = 48000.0f; // rate that coef was computed for
    float cutoff = 50.0f;        // Hz
    float lastInput = 0.0f;
    float lastOutput = 0.0f;
    float coef = 0.0f;

    float process (float x) noexcept
    {
        const float y = coef * lastOutput + (x - lastInput);
        lastInput = x;
        lastOutput = y;
        return y;
    }

    /** Filters a stretch in place, each output scaled by gain. */
    void processStretch (float* samples, int numSamples, float gain) noexcept;
};

/** Filters a stretch of both channels in place, each output scaled by gain: the two filters
    side by side in two lanes of a vector, so that one chain of steps serves both. Equal bit
    for bit to process on each channel, sample by sample. */
void cutBassOfBoth (BassCutFilter (&filters)[2], float* left, float* right, int numSamples, float gain) noexcept;
