/*
 * Sorts a client point into border parts by testing the side bands before the top and bottom, so
 * the corners win where bands overlap.
 */
#include "FrameHitTest.h"

std::optional<FrameEdge> FrameBorderHitTest(POINT client, SIZE clientSize)
{
    const int x = client.x;
    const int y = client.y;
    const int w = clientSize.cx;
    const int h = clientSize.cy;
    if (x <= kFrameBorderBand) {
        // The corner reaches down to y = 95 (119 - 24), far beyond the five-pixel band.
        if (y <= kFrameCornerHeight)
            return FrameEdge::TopLeft;
        return y < h - kFrameBorderBand ? FrameEdge::Left : FrameEdge::BottomLeft;
    }
    if (x >= w - kFrameBorderBand) {
        if (y <= kFrameCornerHeight)
            return FrameEdge::TopRight;
        return y < h - kFrameBorderBand ? FrameEdge::Right : FrameEdge::BottomRight;
    }
    if (y <= kFrameBorderBand)
        return FrameEdge::Top;
    if (y >= h - kFrameBorderBand)
        return FrameEdge::Bottom;
    return std::nullopt;
}
