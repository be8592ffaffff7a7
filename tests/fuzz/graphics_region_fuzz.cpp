// Builds regions from fuzzed rectangles, round rectangles, ellipses,
// polygons and keyed pixels on a small grid, combines them, and checks
// after every step that the result is in banded form and holds exactly the
// pixels the operation says, compared pixel by pixel with a plain model.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "KeyedRegion.h"
#include "Region.h"
#include "RegionShapes.h"

namespace {

constexpr int kGrid = 48;      // coordinates lie in [-8, 40)
// Shifts a coordinate to an array index, which can't be negative: pixel (-8, -8) is element 0 of a
// Pixels array and pixel (0, 0) is element 8 * 48 + 8 = 392.
constexpr int kOrigin = 8;

using Pixels = std::array<bool, kGrid * kGrid>;

// Hands out the fuzz bytes one by one and yields zeros once they run out, so a shape begun on the
// last byte still completes, with each further coordinate at -8.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    LONG coordinate() { return LONG(byte() % kGrid) - kOrigin; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Aborts unless the rectangles are non-empty and sorted by top, then left. Those sharing a top
// form a band: they must share a bottom too and leave a gap between neighbours, so spans [0, 5)
// and [5, 9) fail where [0, 5) and [6, 9) pass.
void CheckBanded(const Region& region)
{
    const auto& rects = region.rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].left >= rects[i].right || rects[i].top >= rects[i].bottom)
            std::abort();
        if (i == 0)
            continue;
        const RECT& before = rects[i - 1];
        if (before.top == rects[i].top) {
            if (before.bottom != rects[i].bottom || before.right >= rects[i].left)
                std::abort();
        } else if (before.bottom > rects[i].top) {
            std::abort();
        }
    }
    // Two bands that meet must differ, or they would have been merged.
    size_t start = 0;
    size_t previous = 0;
    bool hasPrevious = false;
    while (start < rects.size()) {
        size_t end = start;
        while (end < rects.size() && rects[end].top == rects[start].top)
            ++end;
        // Bands lie back to back in the list, so start - previous is the size of the band before.
        // Rectangles {0, 0, 4, 2} and {0, 2, 4, 5} fail here, since {0, 0, 4, 5} covers the same
        // pixels.
        if (hasPrevious && rects[previous].bottom == rects[start].top && end - start == start - previous) {
            bool same = true;
            for (size_t k = 0; k < end - start; ++k)
                same = same && rects[previous + k].left == rects[start + k].left
                    && rects[previous + k].right == rects[start + k].right;
            if (same)
                std::abort();
        }
        previous = start;
        hasPrevious = true;
        start = end;
    }
}

Pixels PixelsOf(const Region& region)
{
    Pixels pixels{};
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            pixels[y * kGrid + x] = region.contains({x - kOrigin, y - kOrigin});
    // Nothing may lie outside the grid the shapes were built on.
    RECT box = region.bounds();
    // The pixel array can't show anything beyond the grid, so the bounds are tested separately;
    // right and bottom are exclusive and may reach 40.
    if (!region.isEmpty() && (box.left < -kOrigin || box.top < -kOrigin || box.right > kGrid - kOrigin
                              || box.bottom > kGrid - kOrigin))
        std::abort();
    return pixels;
}

// The first byte modulo 6 picks the kind of shape. Corners are not put in order, so left may
// exceed right, and CheckBanded still demands a well-formed result.
Region Shape(Input& in)
{
    switch (in.byte() % 6) {
    case 0:
        // Braces evaluate from left to right, so the bytes always become left, top, right and
        // bottom in that order.
        return Region(RECT{in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()});
    case 1: {
        LONG l = in.coordinate(), t = in.coordinate(), r = in.coordinate(), b = in.coordinate();
        return RoundRectRegion(l, t, r, b, in.byte() % 40, in.byte() % 40);
    }
    case 2:
        return EllipseRegion({in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()});
    case 3: {
        std::vector<POINT> points(3 + in.byte() % 8);
        for (POINT& point : points)
            point = {in.coordinate(), in.coordinate()};
        return PolygonRegion(points, in.byte() & 1 ? PolygonFill::Winding : PolygonFill::Alternate);
    }
    case 4: {
        std::vector<RECT> rects(in.byte() % 8);
        for (RECT& rect : rects)
            rect = {in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
        return Region::fromRects(rects);
    }
    default: {
        // A 16 x 8 picture of two colours, one of them the key.
        std::array<std::uint32_t, 16 * 8> pixels;
        for (size_t i = 0; i < pixels.size(); i += 8) {
            // One byte gives eight pixels, lowest bit leftmost, so a row takes two bytes. A set
            // bit gives the pixel whose low 24 bits equal the key passed below.
            uint8_t bits = in.byte();
            for (int k = 0; k < 8; ++k)
                pixels[i + k] = (bits >> k) & 1 ? 0xFFFF00FF : 0xFF00FF00;
        }
        PixelView view{pixels.data(), 16, 8, 16};
        // The remainder keeps its sign, giving -8 to 23; a picture 16 wide placed at 23 ends at
        // 39, still inside the grid.
        return KeyedRegion(view, 0x00FF00FF, in.coordinate() % 24, in.coordinate() % 24);
    }
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    Region current = Shape(in);
    CheckBanded(current);
    // The first model is read from the region itself, so the pixel comparison tests the combining,
    // not whether a shape was drawn correctly.
    Pixels model = PixelsOf(current);
    // The cap of 16 steps bounds the time one input can take, however long it is.
    for (int step = 0; step < 16 && !in.done(); ++step) {
        Region other = Shape(in);
        CheckBanded(other);
        Pixels otherPixels = PixelsOf(other);
        RegionOp op = RegionOp(in.byte() % 5);
        Region result = Region::combine(current, other, op);
        CheckBanded(result);
        Pixels expected{};
        for (size_t i = 0; i < expected.size(); ++i) {
            bool a = model[i], b = otherPixels[i];
            switch (op) {
            case RegionOp::And: expected[i] = a && b; break;
            case RegionOp::Or: expected[i] = a || b; break;
            case RegionOp::Xor: expected[i] = a != b; break;
            case RegionOp::Diff: expected[i] = a && !b; break;
            // Copy keeps the first operand and ignores the second.
            case RegionOp::Copy: expected[i] = a; break;
            }
        }
        if (PixelsOf(result) != expected)
            std::abort();
        // Equal pixel sets have equal rectangle lists.
        Region rebuilt = Region::fromRects(result.rects());
        if (!(rebuilt == result))
            std::abort();
        // The kind must follow the rectangle count: none is Null, one is Simple, more are Complex.
        if (result.kind() != (result.isEmpty() ? RegionKind::Null
                              : result.rects().size() == 1 ? RegionKind::Simple : RegionKind::Complex))
            std::abort();
        current = result;
        model = expected;
    }
    return 0;
}
