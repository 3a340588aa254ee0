#pragma once

#include <cstdlib>

/** Schroeder all-pass delay line: y[n] = -g x[n] + s[n-L], s[n] = x[n] + g y[n].
    The engine's one writer runs, resizes and clears it: it has no lock. Only reserve
    allocates; the audio thread sizes the line within what was reserved. */
struct AllpassDelay
{
    AllpassDelay();
    ~AllpassDelay();

    AllpassDelay (const AllpassDelay&) = delete;
    AllpassDelay& operator= (const AllpassDelay&) = delete;

    /** One step of the line. */
    float processSample (float x) noexcept;

    /** Makes room for lengths up to maxLength: the buffer only ever grows, to exactly that,
        zeroed. Out of memory the line keeps its buffer, length and index and returns false. */
    bool reserve (int maxLength);

    /** A zeroed buffer for lengths up to maxLength, for takeBuffer; null out of memory. Any
        thread: it touches no line. */
    static float* zeroedBuffer (int maxLength);

    /** Takes over a buffer from zeroedBuffer for lengths up to maxLength and returns the one
        it held, for the caller to free; a length that no longer fits is cut to fit and
        restarted. Allocates nothing. */
    float* takeBuffer (float* newBuffer, int maxLength) noexcept;

    /** Sets the delay, at most what the buffer holds, and restarts the index at 1; the buffer
        and its contents stay. Allocates nothing. */
    void setSize (int newLength) noexcept;

    /** Zeroes entries 0 to length; the index stays where it is. */
    void clear() noexcept;

    void setGain (float newGain) noexcept { gain = newGain; }

    /** Test seam: where a growing line gets its new buffer (the C library's malloc). */
    static inline void* (*allocate) (std::size_t bytes) = std::malloc;

    float gain = 0.0f;
    float* buffer = nullptr;
    int length = 8192;
    int capacity = 8193;
    int index = 1;
};
