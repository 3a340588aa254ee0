#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Schroeder all-pass delay line: y[n] = -g x[n] + s[n-L], s[n] = x[n] + g y[n].
    Its lock lets another thread resize or clear it between audio steps. */
struct AllpassDelay
{
    AllpassDelay();
    ~AllpassDelay();

    AllpassDelay (const AllpassDelay&) = delete;
    AllpassDelay& operator= (const AllpassDelay&) = delete;

    /** One step of the line; holds the lock for the step. */
    float processSample (float x) noexcept;

    /** Sets the delay and restarts the index at 1; the buffer only ever grows,
        with headroom so that small increases reuse it. Out of memory the line keeps its
        buffer, length and index. */
    void setSize (int newLength);

    /** Zeroes entries 0 to length; the index stays where it is. */
    void clear() noexcept;

    void setGain (float newGain) noexcept { gain = newGain; }

    /** Test seam: where a growing line gets its new buffer (the C library's malloc). */
    static inline void* (*allocate) (std::size_t bytes) = std::malloc;

    juce::CriticalSection lock;
    float gain = 0.0f;
    float* buffer = nullptr;
    int length = 8192;
    int capacity = 8193;
    int index = 1;
    float lastOutput = 0.0f;
};
