/*
 * Turns each pixel row into a flat list of run edges and hands the rows, top to bottom, to
 * Region::RowBuilder, which assembles the region.
 */
#include "KeyedRegion.h"

#include <vector>

Region KeyedRegion(const PixelView& view, COLORREF key, LONG originX, LONG originY)
{
    Region::RowBuilder builder;
    if (!view.pixels || view.width <= 0 || view.height <= 0)
        return builder.finish();
    const std::uint32_t keyPixel = KeyPixel(key);
    std::vector<LONG> edges;
    edges.reserve(64);
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* row = view.pixels + std::ptrdiff_t(y) * view.stride;
        edges.clear();
        int x = 0;
        while (x < view.width) {
            while (x < view.width && (row[x] & 0x00FFFFFFu) == keyPixel)
                ++x;
            if (x == view.width)
                break;
            int start = x;
            while (x < view.width && (row[x] & 0x00FFFFFFu) != keyPixel)
                ++x;
            // Edges go in as pairs, the end exclusive: with originX 10 and key pixels at columns 0
            // and 3 of 6, the row gives 11, 13, 14, 16.
            edges.push_back(originX + start);
            edges.push_back(originX + x);
        }
        builder.addRow(originY + y, originY + y + 1, edges);
    }
    return builder.finish();
}
