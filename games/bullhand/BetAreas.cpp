/*
 * Converts between area numbers and client rectangles; HitTestArea tests the very rectangles
 * AreaRect yields, so the two can't disagree.
 */
#include "BetAreas.h"

namespace bullhand {

namespace {
constexpr int kAreaLeft[4] = {-300, -144, 12, 167};
constexpr int kAreaTop = -79;
}

// The area must be 1 to 4, as it indexes the table unchecked. Area 1 in 800 by 600 spans x 100 to
// 240 and y 221 to 327.
RECT AreaRect(int area, int width, int height)
{
    const int cx = width / 2;
    const int cy = height / 2;
    const int left = cx + kAreaLeft[area - 1];
    const int top = cy + kAreaTop;
    return RECT{left, top, left + kAreaWidth, top + kAreaHeight};
}

// Points in the gaps between areas give kNoArea.
BYTE HitTestArea(int x, int y, int width, int height)
{
    for (int area = 1; area <= 4; ++area) {
        const RECT r = AreaRect(area, width, height);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<BYTE>(area);
    }
    return kNoArea;
}

} // namespace bullhand
