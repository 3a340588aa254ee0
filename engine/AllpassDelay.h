#pragma once

#include <vector>

/** Schroeder all-pass delay line: y[n] = -g x[n] + s[n-L], s[n] = x[n] + g y[n].
    The engine's one writer runs, resizes and clears it: it has no lock. Only the constructor
    and reserve allocate; the audio thread sizes the line within what was reserved. */
struct AllpassDelay
{
    AllpassDelay() = default;
    AllpassDelay (const AllpassDelay&) = delete;
    AllpassDelay& operator= (const AllpassDelay&) = delete;

    /** One step of the line. */
    float processSample (float x) noexcept;

    /** Makes room for lengths up to maxLength: the buffer only ever grows, to exactly that,
        zeroed. Out of memory the line keeps its buffer, length and index and returns false. */
    bool reserve (int maxLength);

    /** A zeroed buffer for lengths up to maxLength, for takeBuffer; empty out of memory. Any
        thread: it touches no line. */
    static std::vector<float> zeroedBuffer (int maxLength) noexcept;

    /** Swaps in a buffer from zeroedBuffer, leaving the one it held in newBuffer for the caller
        to free; a length that no longer fits is cut to fit and restarted. Allocates nothing. */
    void takeBuffer (std::vector<float>& newBuffer) noexcept;

    /** Sets the delay, at most what the buffer holds, and restarts the index at 1; the buffer
        and its contents stay. Allocates nothing. */
    void setSize (int newLength) noexcept;

    /** Zeroes entries 0 to length; the index stays where it is. */
    void clear() noexcept;

    void setGain (float newGain) noexcept { gain = newGain; }

    /** Entries the buffer holds: one more than the longest length. */
    int capacity() const noexcept { return (int) memory.size(); }

    float gain = 0.0f;
    // Zeroed: a step before the first clear() reads silence.
    std::vector<float> memory = std::vector<float> (8193);
    // memory's entries as the kernels take them: a plain pointer, so that the AVX2 kernels
    // build no inline function of std::vector that other units share.
    float* buffer = memory.data();
    int length = 8192;
    int index = 1;
};
