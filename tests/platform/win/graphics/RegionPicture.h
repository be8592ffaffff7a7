// Shows a region as rows of '#' (inside) and '.' (outside) over a box, so
// a test compares a region with a mask drawn by hand.
#pragma once

#include <string>

#include "Region.h"

inline std::string MaskOf(const Region& region, RECT box)
{
    std::string mask;
    for (LONG y = box.top; y < box.bottom; ++y) {
        for (LONG x = box.left; x < box.right; ++x)
            mask += region.contains({x, y}) ? '#' : '.';
        mask += '\n';
    }
    return mask;
}

// The same mask built from a list of rows.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string mask;
    for (const char* row : rows) {
        mask += row;
        mask += '\n';
    }
    return mask;
}
