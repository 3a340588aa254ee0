#include "engine/AllpassDelay.h"

#include <cstdlib>
#include <cstring>
#include <new>

AllpassDelay::AllpassDelay()
{
    // Zeroed so that a step before the first clear() reads silence, not stale heap.
    buffer = static_cast<float*> (std::calloc ((size_t) capacity, sizeof (float)));

    if (buffer == nullptr)
        throw std::bad_alloc();
}

AllpassDelay::~AllpassDelay()
{
    std::free (buffer);
}

float AllpassDelay::processSample (float x) noexcept
{
    const float v = buffer[index] - gain * x;
    buffer[index] = gain * v + x;
    index = (index + 1 < length) ? index + 1 : 0;
    return v;
}

bool AllpassDelay::reserve (int maxLength)
{
    if (capacity >= maxLength + 1)
        return true;

    auto* const newBuffer = zeroedBuffer (maxLength);

    if (newBuffer == nullptr)
        return false;

    std::free (takeBuffer (newBuffer, maxLength));
    return true;
}

float* AllpassDelay::zeroedBuffer (int maxLength)
{
    const auto bytes = (size_t) (maxLength + 1) * sizeof (float);
    auto* const newBuffer = static_cast<float*> (allocate (bytes));

    if (newBuffer != nullptr)
        std::memset (newBuffer, 0, bytes);

    return newBuffer;
}

float* AllpassDelay::takeBuffer (float* newBuffer, int maxLength) noexcept
{
    float* const old = buffer;
    buffer = newBuffer;
    capacity = maxLength + 1;

    // A smaller buffer holds only what fits of the length, restarted.
    if (length >= capacity)
        setSize (length);

    return old;
}

void AllpassDelay::setSize (int newLength) noexcept
{
    length = newLength < capacity ? newLength : capacity - 1;
    index = 1;
}

void AllpassDelay::clear() noexcept
{
    std::memset (buffer, 0, (size_t) (length + 1) * sizeof (float));
}
