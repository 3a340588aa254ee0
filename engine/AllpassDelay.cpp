#include "engine/AllpassDelay.h"

#include <cstdlib>
#include <cstring>

namespace
{
    constexpr int growthHeadroom = 8192;
}

AllpassDelay::AllpassDelay()
{
    // Zeroed so that a step before the first clear() reads silence, not stale heap.
    buffer = static_cast<float*> (std::calloc ((size_t) capacity, sizeof (float)));
}

AllpassDelay::~AllpassDelay()
{
    std::free (buffer);
}

float AllpassDelay::processSample (float x) noexcept
{
    const juce::ScopedLock scopedLock (lock);

    const float v = buffer[index] - gain * x;
    lastOutput = v;
    buffer[index] = gain * v + x;
    index = (index + 1 < length) ? index + 1 : 0;
    return v;
}

void AllpassDelay::setSize (int newLength)
{
    const juce::ScopedLock scopedLock (lock);

    if (capacity < newLength + 1)
    {
        const int newCapacity = newLength + growthHeadroom;
        auto* const newBuffer = static_cast<float*> (allocate ((size_t) newCapacity * sizeof (float)));

        if (newBuffer == nullptr)
            return;

        std::free (buffer);
        buffer = newBuffer;
        capacity = newCapacity;
        std::memset (buffer, 0, (size_t) (newLength + 1) * sizeof (float));
        lastOutput = 0.0f;
    }

    length = newLength;
    index = 1;
}

void AllpassDelay::clear() noexcept
{
    const juce::ScopedLock scopedLock (lock);

    std::memset (buffer, 0, (size_t) (length + 1) * sizeof (float));
    lastOutput = 0.0f;
}
