#pragma once

#include <algorithm>
#include <vector>

/** How many pixels of two pictures of the same place differ (colours as 0xRRGGBB, row by row).
    Pictures that could not be read, or not at the same size, differ everywhere. */
inline size_t differing (const std::vector<unsigned int>& a, const std::vector<unsigned int>& b)
{
    if (a.size() != b.size() || a.empty())
        return std::max<size_t> (1, std::max (a.size(), b.size()));

    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}
