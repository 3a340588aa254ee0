#pragma once

/** One-pole high-pass y[n] = coef * y[n-1] + x[n] - x[n-1] at the output of one channel: its
    coefficient and memories. The person kernels run both channels' filters side by side. */
struct BassCutFilter
{
    float sampleRate = 48000.0f; // rate that coef was computed for
    float cutoff = 50.0f;        // Hz
    float lastInput = 0.0f;
    float lastOutput = 0.0f;
    float coef = 0.0f;
};
