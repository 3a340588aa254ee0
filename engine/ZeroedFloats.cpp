/*
 * Allocates zero-filled float buffers, turning allocation failure into an empty vector.
 */
#include "engine/ZeroedFloats.h"

#include <new>

std::vector<float> zeroedFloats (std::size_t count) noexcept
{
    try
    {
        return std::vector<float> (count);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}
