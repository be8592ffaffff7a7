// Where the four bet areas lie. Everything is placed from the centre of the
// client area, so the areas follow any client size.
#pragma once

#include "WinTypes.h"

namespace bullhand {

constexpr BYTE kNoArea = 0xFF;
constexpr int kAreaWidth = 140;
constexpr int kAreaHeight = 106;

// The rectangle of area 1 to 4 for a client area of width by height (right
// and bottom edges outside).
RECT AreaRect(int area, int width, int height);

// The area 1 to 4 holding the client point, or kNoArea.
BYTE HitTestArea(int x, int y, int width, int height);

} // namespace bullhand
