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
    lastOutput = v;
    buffer[index] = gain * v + x;
    index = (index + 1 < length) ? index + 1 : 0;
    return v;
}

bool AllpassDelay::reserve (int maxLength)
{
    if (capacity >= maxLength + 1)
        return true;

    auto* const newBuffer = static_cast<float*> (allocate ((size_t) (maxLength + 1) * sizeof (float)));

    if (newBuffer == nullptr)
        return false;

    std::memset (newBuffer, 0, (size_t) (maxLength + 1) * sizeof (float));
    std::free (buffer);
    buffer = newBuffer;
    capacity = maxLength + 1;
    lastOutput = 0.0f;
    return true;
}

void AllpassDelay::setSize (int newLength) noexcept
{
    length = newLength < capacity ? newLength : capacity - 1;
    index = 1;
}

void AllpassDelay::clear() noexcept
{
    std::memset (buffer, 0, (size_t) (length + 1) * sizeof (float));
    lastOutput = 0.0f;
}
