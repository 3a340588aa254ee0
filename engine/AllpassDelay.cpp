/*
 * Steps, grows, resizes and clears one all-pass line; the buffer holds one entry more than the
 * longest length, and reserve allocates only when that capacity falls short.
 */
#include "engine/AllpassDelay.h"

#include "engine/ZeroedFloats.h"

#include <algorithm>
#include <utility>

float AllpassDelay::processSample (float x) noexcept
{
    const float v = buffer[index] - gain * x;
    buffer[index] = gain * v + x;
    index = (index + 1 < length) ? index + 1 : 0;
    return v;
}

bool AllpassDelay::reserve (int maxLength)
{
    // maxLength + 1 entries are needed, the same count zeroedBuffer makes.
    if (capacity() >= maxLength + 1)
        return true;

    auto newBuffer = zeroedBuffer (maxLength);

    if (newBuffer.empty())
        return false;

    // The old buffer comes back in newBuffer and is freed when it leaves scope.
    takeBuffer (newBuffer);
    return true;
}

std::vector<float> AllpassDelay::zeroedBuffer (int maxLength) noexcept
{
    return zeroedFloats ((std::size_t) maxLength + 1);
}

void AllpassDelay::takeBuffer (std::vector<float>& newBuffer) noexcept
{
    std::swap (memory, newBuffer);
    buffer = memory.data();

    // A smaller buffer holds only what fits of the length, restarted.
    if (length >= capacity())
        setSize (length);
}

void AllpassDelay::setSize (int newLength) noexcept
{
    // Example: capacity 8193 and newLength 9000 give length 8192.
    length = newLength < capacity() ? newLength : capacity() - 1;
    index = 1;
}

void AllpassDelay::clear() noexcept
{
    // length + 1 entries reach the last one only when length is capacity - 1.
    std::fill_n (buffer, length + 1, 0.0f);
}
