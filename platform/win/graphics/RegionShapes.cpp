/*
 * Turns curved and polygonal outlines into regions by scanning them row by row. For each pixel row
 * the code works out which columns have their centres inside the shape and hands the spans to a
 * RowBuilder, from top to bottom as the builder requires. Ellipses are round rectangles whose
 * corners fill the box. Coordinates are clamped before any arithmetic on them, which keeps the
 * later differences and products within their integer types.
 */
#include "RegionShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The smallest integer not below numerator / denominator (denominator > 0).
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t denominator)
{
    // Division truncates toward zero, which is already the ceiling for negative results: -7 / 2
    // gives -3 with remainder -1 and stays -3, while 7 / 2 gives 3 with remainder 1 and becomes 4.
    std::int64_t quotient = numerator / denominator;
    return quotient + ((numerator % denominator) > 0 ? 1 : 0);
}

// Appends the span [left, right) to the edges of a row, merging it with the
// span before it when they meet.
void AppendSpan(std::vector<LONG>& edges, LONG left, LONG right)
{
    // Two crossings can round to the same column; the empty span between them is dropped.
    if (left >= right)
        return;
    // Relies on spans arriving in order of their left edge. [2, 5) followed by [5, 8) becomes [2,
    // 8), because the builder wants spans that do not touch.
    if (!edges.empty() && left <= edges.back())
        edges.back() = std::max(edges.back(), right);
    else {
        edges.push_back(left);
        edges.push_back(right);
    }
}

struct Crossing {
    LONG column;  // first pixel whose centre lies right of the crossing
    // 1 for an edge running toward larger y, -1 for one running back; only the winding fill reads
    // it.
    int direction;
};

}

Region RoundRectRegion(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight)
{
    left = ClampRegionCoordinate(left);
    top = ClampRegionCoordinate(top);
    right = ClampRegionCoordinate(right);
    bottom = ClampRegionCoordinate(bottom);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const LONG width = right - left;
    const LONG height = bottom - top;
    if (width == 0 || height == 0)
        return Region();
    // Clamping comes before std::abs, since the lowest LONG has no positive counterpart.
    cornerWidth = std::min<LONG>(std::abs(ClampRegionCoordinate(cornerWidth)), width);
    cornerHeight = std::min<LONG>(std::abs(ClampRegionCoordinate(cornerHeight)), height);
    if (cornerWidth == 0 || cornerHeight == 0)
        return Region(RECT{left, top, right, bottom});

    // Half axes of the corner ellipses. They stay fractional so that odd corner sizes remain
    // symmetric.
    const double a = cornerWidth / 2.0;
    const double b = cornerHeight / 2.0;
    Region::RowBuilder builder;
    LONG edges[2];
    for (LONG y = top; y < bottom; ++y) {
        const double centre = y + 0.5;
        // Distance of the row's centre line beyond the corner ellipses'
        // centres; rows between them are full width.
        double beyond = std::max(top + b - centre, centre - (bottom - b));
        // With top 0, bottom 10 and cornerHeight 4, b is 2 and row 2 has its centre at 2.5, so
        // beyond is -0.5. Then next is floor(7.5) + 1 = 8 and rows 2 to 7 go out as one band. The
        // lower clamp of y + 1 makes the loop advance.
        if (beyond <= 0) {
            // Every row down to the bottom corners is full width: one band.
            LONG next = std::clamp<LONG>(LONG(std::floor(bottom - b - 0.5)) + 1, y + 1, bottom);
            edges[0] = left;
            edges[1] = right;
            builder.addRow(y, next, edges);
            y = next - 1;
            continue;
        }
        // Half the ellipse's width at this row, from its equation; the inner max keeps rounding
        // from passing a negative number to sqrt.
        double dx = a * std::sqrt(std::max(0.0, 1.0 - (beyond / b) * (beyond / b)));
        // The first column whose centre reaches the curve. With a = b = 2 and beyond 1.5, dx is
        // about 1.32 and the inset is ceil(0.18) = 1. The tiny 1e-9 keeps a centre lying exactly
        // on the curve inside despite rounding.
        LONG inset = LONG(std::max(0.0, std::ceil(a - dx - 0.5 - 1e-9)));
        if (2 * std::int64_t(inset) >= width)
            continue;
        edges[0] = left + inset;
        edges[1] = right - inset;
        builder.addRow(y, y + 1, edges);
    }
    return builder.finish();
}

Region EllipseRegion(const RECT& box)
{
    // Widened to 64 bits because the difference of two LONG values can exceed 32 bits; the
    // absolute value allows a box with swapped edges.
    std::int64_t width = std::llabs(std::int64_t(box.right) - box.left);
    std::int64_t height = std::llabs(std::int64_t(box.bottom) - box.top);
    return RoundRectRegion(box.left, box.top, box.right, box.bottom, LONG(std::min<std::int64_t>(width, INT32_MAX)),
                           LONG(std::min<std::int64_t>(height, INT32_MAX)));
}

Region PolygonRegion(std::span<const POINT> input, PolygonFill fill)
{
    if (input.size() < 3)
        return Region();
    std::vector<POINT> points;
    points.reserve(input.size());
    for (const POINT& point : input)
        points.push_back({ClampRegionCoordinate(point.x), ClampRegionCoordinate(point.y)});

    LONG minY = points.front().y, maxY = points.front().y;
    for (const POINT& point : points) {
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }

    Region::RowBuilder builder;
    std::vector<Crossing> crossings;
    std::vector<LONG> edges;
    for (LONG y = minY; y < maxY; ++y) {
        // Each edge that spans the row's centre line y + 0.5 crosses it at
        // x = x0 + (y + 0.5 - y0) (x1 - x0) / (y1 - y0); the first pixel
        // right of the crossing is ceil(x - 0.5), computed exactly in
        // doubled coordinates.
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            POINT from = points[i];
            POINT to = points[(i + 1) % points.size()];
            // A horizontal edge never crosses a row's centre line, and its dy of 0 would be a
            // division by zero below.
            if (from.y == to.y)
                continue;
            int direction = 1;
            if (from.y > to.y) {
                std::swap(from, to);
                direction = -1;
            }
            // The end row is left out, so where one edge ends and the next goes on, the row is
            // counted once and not twice.
            if (y < from.y || y >= to.y)
                continue;
            std::int64_t dy = std::int64_t(to.y) - from.y;
            std::int64_t dx = std::int64_t(to.x) - from.x;
            // This is x - 0.5 multiplied by 2 * dy, which removes all fractions. For an edge from
            // (0, 0) to (4, 4) and y = 1 it is 0 + 3 * 4 - 4 = 8, and 8 / 8 gives column 1, whose
            // centre 1.5 lies on the edge and so counts as inside.
            std::int64_t numerator = 2 * std::int64_t(from.x) * dy + (2 * std::int64_t(y) + 1 - 2 * std::int64_t(from.y)) * dx - dy;
            crossings.push_back({LONG(CeilDiv(numerator, 2 * dy)), direction});
        }
        // Both fills walk the row from left to right. The order of crossings in the same column
        // does not matter, as AppendSpan drops empty spans and joins touching ones.
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.column < b.column; });
        edges.clear();
        if (fill == PolygonFill::Alternate) {
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                AppendSpan(edges, crossings[i].column, crossings[i + 1].column);
        } else {
            // Opens a span when the sum leaves 0 and closes it on its return. Crossings at 1, 3, 6
            // and 9 with directions 1, 1, -1, -1 give [1, 9), where the alternate fill gives [1,
            // 3) and [6, 9).
            int winding = 0;
            LONG start = 0;
            for (const Crossing& crossing : crossings) {
                int before = winding;
                winding += crossing.direction;
                if (before == 0 && winding != 0)
                    start = crossing.column;
                else if (before != 0 && winding == 0)
                    AppendSpan(edges, start, crossing.column);
            }
        }
        builder.addRow(y, y + 1, edges);
    }
    return builder.finish();
}
