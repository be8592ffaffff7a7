// The regions of round rectangles, ellipses and polygons. A pixel belongs
// to a shape when its centre (x + 0.5, y + 0.5) lies inside the shape (on
// the curve counts for ellipses, the left edge counts and the right edge
// does not for polygons), so a shape built on the box (left, top, right,
// bottom) never covers the right column or bottom row: right and bottom
// stay exclusive as with rectangles.
#pragma once

#include <span>

#include "Region.h"

enum class PolygonFill {
    Alternate,  // inside where a ray crosses an odd number of edges
    Winding,    // inside where the edges wind around the point at all
};

// A rectangle whose corners are quarter ellipses of cornerWidth by
// cornerHeight. Edges given the wrong way round are swapped; corner sizes
// larger than the rectangle are cut to it; a corner size of 0 gives a plain
// rectangle.
Region RoundRectRegion(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight);

// The ellipse inscribed in the box.
Region EllipseRegion(const RECT& box);

// A polygon closed from its last point back to its first; fewer than three
// points give an empty region.
Region PolygonRegion(std::span<const POINT> points, PolygonFill fill);
