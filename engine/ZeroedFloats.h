#pragma once

#include <cstddef>
#include <vector>

/** count zeroed floats (the zeros bring the pages in, so that the audio thread never waits for
    them); empty out of memory. Every block the engine takes over for a new rate or block size
    comes from here, on the thread that prepares. */
std::vector<float> zeroedFloats (std::size_t count) noexcept;
