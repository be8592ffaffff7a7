// A region: a set of pixels described as rectangles in y-x banded form.
// The rectangles are sorted top to bottom; rectangles of one band share
// their top and bottom and are sorted left to right without touching;
// bands never overlap, and two adjacent bands never hold the same spans
// (they are merged). With this form two equal pixel sets always have the
// same rectangle list, so equality is a list compare. Right and bottom
// edges lie outside the region, as with RECT. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Geometry.h"
#include "WinTypes.h"

// The result kinds of the region functions.
enum class RegionKind { Null, Simple, Complex };

enum class RegionOp { And, Or, Xor, Diff, Copy };

// Coordinates are kept inside ±2^27 (the platform's region coordinate
// space), so every sum and difference the region code forms stays inside
// 32 bits. Larger coordinates given to a constructor are clamped.
constexpr LONG kRegionCoordinateLimit = LONG(1) << 27;

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    // The union of any rectangles, in any order, overlapping or not.
    static Region fromRects(std::span<const RECT> rects);

    // Builds a region from rectangles that are already in banded order
    // (rows handed over top to bottom, spans of a row left to right and not
    // touching), merging equal neighbouring rows into one band. Faster than
    // fromRects for scanned shapes; the rows must not overlap.
    class RowBuilder {
    public:
        // Adds the spans [left, right) of the rows [top, bottom); rows must
        // come in increasing order, spans sorted and apart.
        void addRow(LONG top, LONG bottom, std::span<const LONG> edges);
        Region finish();

    private:
        std::vector<RECT> m_rects;
        std::size_t m_lastBand = 0;
        bool m_hasBand = false;
    };

    bool isEmpty() const { return m_rects.empty(); }
    RegionKind kind() const;
    // The smallest rectangle holding the region; all zero when empty.
    RECT bounds() const { return m_bounds; }
    const std::vector<RECT>& rects() const { return m_rects; }

    bool contains(POINT point) const;
    // True when any pixel of the rectangle belongs to the region.
    bool intersects(const RECT& rect) const;

    // Moves the region; refused (false, unchanged) when a coordinate would
    // leave the coordinate space.
    bool offset(LONG dx, LONG dy);

    static Region combine(const Region& a, const Region& b, RegionOp op);
    Region united(const Region& other) const { return combine(*this, other, RegionOp::Or); }
    Region intersected(const Region& other) const { return combine(*this, other, RegionOp::And); }
    Region subtracted(const Region& other) const { return combine(*this, other, RegionOp::Diff); }
    Region xored(const Region& other) const { return combine(*this, other, RegionOp::Xor); }

    friend bool operator==(const Region& a, const Region& b);

private:
    void computeBounds();

    std::vector<RECT> m_rects;
    RECT m_bounds{0, 0, 0, 0};
};

// Clamps a coordinate into the region coordinate space.
LONG ClampRegionCoordinate(std::int64_t value);
