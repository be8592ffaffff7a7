/*
 * Draws a digit as filled rectangles on whole pixels. The box is rounded first, the bar thickness
 * follows from its size, and a bit mask then says which of the seven bars to fill; the one skips
 * the mask. The painter's state is restored on both ways out.
 */
#include "SegmentDigits.h"

#include <algorithm>
#include <cmath>

namespace {

// The bars a to g as bits: top, upper right, lower right, bottom, lower
// left, upper left, middle.
constexpr int kTop = 0x01, kUpperRight = 0x02, kLowerRight = 0x04, kBottom = 0x08, kLowerLeft = 0x10,
              kUpperLeft = 0x20, kMiddle = 0x40;
// Indexed by the digit itself, so the order matters: entry 7 holds the top and the two right bars
// and nothing else.
constexpr int kBars[10] = {
    kTop | kUpperRight | kLowerRight | kBottom | kLowerLeft | kUpperLeft,
    0, // the one has a shape of its own
    kTop | kUpperRight | kMiddle | kLowerLeft | kBottom,
    kTop | kUpperRight | kMiddle | kLowerRight | kBottom,
    kUpperLeft | kMiddle | kUpperRight | kLowerRight,
    kTop | kUpperLeft | kMiddle | kLowerRight | kBottom,
    kTop | kUpperLeft | kMiddle | kLowerLeft | kLowerRight | kBottom,
    kTop | kUpperRight | kLowerRight,
    kTop | kUpperRight | kLowerRight | kBottom | kLowerLeft | kUpperLeft | kMiddle,
    kTop | kUpperRight | kLowerRight | kBottom | kUpperLeft | kMiddle,
};

} // namespace

void DrawSegmentDigit(QPainter& painter, int digit, const QRectF& box, const QColor& colour)
{
    const int left = int(std::lround(box.left()));
    const int top = int(std::lround(box.top()));
    // Rounding both edges, not the width, lets neighbouring boxes that share an edge meet without
    // a gap. The minimum of 3 by 5 leaves room for one-pixel bars and holes.
    const int width = std::max(3, int(std::lround(box.right())) - left);
    const int height = std::max(5, int(std::lround(box.bottom())) - top);
    // A bar a fifth of the smaller side thick, thin enough that the eight
    // keeps two holes and the zero one.
    const int thinnest = std::max(1, std::min((height - 2) / 3, (width - 1) / 2));
    // A 9 by 15 box gives 1.8, so 2 pixels. The limit is at least 1, as clamp needs its upper
    // bound no lower than its lower one.
    const int bar = std::clamp(int(std::lround(std::min(width, height) * 0.2)), 1, thinnest);
    const int middle = top + (height - bar) / 2;
    const int right = left + width - bar;
    const int bottom = top + height - bar;

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto fill = [&](int x, int y, int w, int h) { painter.fillRect(QRect(x, y, w, h), colour); };
    // The remainder keeps the index within the table for larger numbers: 12 draws a two.
    if (digit % 10 == 1) {
        const int stem = left + (width - bar) / 2;
        const int nose = std::max(1, (stem - left) * 2 / 3);
        fill(stem, top, bar, height);
        fill(stem - nose, top + 1, nose, bar);
        fill(left + (stem - left) / 3, bottom, width - 2 * ((stem - left) / 3), bar);
        painter.restore();
        return;
    }
    const int bars = kBars[digit % 10];
    if (bars & kTop)
        fill(left, top, width, bar);
    if (bars & kMiddle)
        fill(left, middle, width, bar);
    if (bars & kBottom)
        fill(left, bottom, width, bar);
    // The upper uprights run down through the middle bar and the lower ones start at its top, so
    // the strokes join without a notch.
    if (bars & kUpperLeft)
        fill(left, top, bar, middle + bar - top);
    if (bars & kUpperRight)
        fill(right, top, bar, middle + bar - top);
    if (bars & kLowerLeft)
        fill(left, middle, bar, top + height - middle);
    if (bars & kLowerRight)
        fill(right, middle, bar, top + height - middle);
    painter.restore();
}
