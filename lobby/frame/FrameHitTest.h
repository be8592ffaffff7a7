// Where a point of the restored frame resizes it: the frame has no system
// border, so its outer band of five pixels answers the hit test as the
// border would, and the left and right edges count as corners as far down
// as the top band reaches.
#pragma once

#include <optional>

#include "Geometry.h"
#include "WinTypes.h"

#include "FrameLayout.h"

// The border band is as wide as the frame's right margin; the sides resize
// from the corners as far down as the content's top.
constexpr int kFrameBorderBand = kFrameRightMargin;
constexpr int kFrameCornerHeight = kFrameContentTop;

// The part of the border a point resizes from; the window code answers the
// hit test with the matching HT code.
enum class FrameEdge { TopLeft, Left, BottomLeft, TopRight, Right, BottomRight, Top, Bottom };

// The border part under a client point of a frame of that client size;
// nothing when the point is inside and the default handling answers.
std::optional<FrameEdge> FrameBorderHitTest(POINT client, SIZE clientSize);
