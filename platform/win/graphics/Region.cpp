/*
 * Keeps an area of pixels as a list of rectangles in bands: those of one band share top and bottom
 * and run left to right without touching, and the bands run from top to bottom. fromRects and
 * combine both cut the plane into strips at each distinct top and bottom, work out the x edges
 * covered in each strip, and pass them to RowBuilder, which joins a strip to the band above when
 * their spans match. An area built this way has one form only, so equality can compare the lists.
 * The point and rectangle tests rely on the same order to search by bottom edge.
 */
#include "Region.h"

#include <algorithm>

namespace {

// One band of a region: the rectangles [first, first + count) share top
// and bottom.
struct BandRef {
    LONG top;
    LONG bottom;
    // Points into the vector given to BandsOf, so a band holds good only while that vector is
    // alive and unchanged.
    const RECT* first;
    std::size_t count;
};

// Equal tops are enough to tell a band, since two bands never start on the same row: tops 0, 0, 5
// give one band of two rectangles and one of a single rectangle.
std::vector<BandRef> BandsOf(const std::vector<RECT>& rects)
{
    std::vector<BandRef> bands;
    for (std::size_t i = 0; i < rects.size();) {
        std::size_t j = i + 1;
        while (j < rects.size() && rects[j].top == rects[i].top)
            ++j;
        bands.push_back({rects[i].top, rects[i].bottom, &rects[i], j - i});
        i = j;
    }
    return bands;
}

// With both inputs false every operation gives false. CombineSpans needs this: past the last edge
// the state is outside again, so the edges it writes always pair up.
bool Apply(RegionOp op, bool inA, bool inB)
{
    switch (op) {
    case RegionOp::And:
        return inA && inB;
    case RegionOp::Or:
        return inA || inB;
    case RegionOp::Xor:
        return inA != inB;
    case RegionOp::Diff:
        return inA && !inB;
    case RegionOp::Copy:
        return inA;
    }
    return false;
}

// The k-th edge of a band's spans: even k are left edges, odd k right ones.
LONG EdgeOf(const RECT* spans, std::size_t k)
{
    return (k & 1) ? spans[k / 2].right : spans[k / 2].left;
}

// Walks the edges of two bands' spans together and writes the edges where
// the combined inside/outside state changes. Spans of one band never touch,
// so each band's edges are strictly increasing; edges of both bands at the
// same x are taken together, which merges spans that meet.
void CombineSpans(const RECT* a, std::size_t countA, const RECT* b, std::size_t countB, RegionOp op,
                  std::vector<LONG>& edges)
{
    // Spans [0,10) and [5,15) have the edges 0, 5, 10, 15. Or changes state only at 0 and 15 and
    // writes {0, 15}; Xor changes at all four; Diff writes {0, 5}.
    edges.clear();
    std::size_t edgeA = 0, edgeB = 0;
    const std::size_t endA = 2 * countA, endB = 2 * countB;
    bool inA = false, inB = false, inside = false;
    while (edgeA < endA || edgeB < endB) {
        LONG x;
        if (edgeA < endA && edgeB < endB)
            x = std::min(EdgeOf(a, edgeA), EdgeOf(b, edgeB));
        else
            x = edgeA < endA ? EdgeOf(a, edgeA) : EdgeOf(b, edgeB);
        // x is the smaller of the two next edges, so at least one side advances on each turn and
        // the loop ends. Both tests must run before the state is judged, or a shared edge would be
        // written twice.
        if (edgeA < endA && EdgeOf(a, edgeA) == x) {
            inA = !inA;
            ++edgeA;
        }
        if (edgeB < endB && EdgeOf(b, edgeB) == x) {
            inB = !inB;
            ++edgeB;
        }
        bool now = Apply(op, inA, inB);
        if (now != inside) {
            edges.push_back(x);
            inside = now;
        }
    }
}

bool SameSpans(const RECT* band, std::size_t count, std::span<const LONG> edges)
{
    if (edges.size() != 2 * count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (band[i].left != edges[2 * i] || band[i].right != edges[2 * i + 1])
            return false;
    return true;
}

}

// Takes 64 bits so that a sum of two LONGs can be passed in without overflowing before it is
// clamped.
LONG ClampRegionCoordinate(std::int64_t value)
{
    return LONG(std::clamp<std::int64_t>(value, -kRegionCoordinateLimit, kRegionCoordinateLimit));
}

Region::Region(const RECT& rect)
{
    RECT clamped{ClampRegionCoordinate(rect.left), ClampRegionCoordinate(rect.top), ClampRegionCoordinate(rect.right),
                 ClampRegionCoordinate(rect.bottom)};
    // Tested after clamping, so a rectangle lying wholly beyond the limit shrinks to no width or
    // height and leaves the region empty, as an inverted one does.
    if (clamped.left < clamped.right && clamped.top < clamped.bottom) {
        m_rects.push_back(clamped);
        m_bounds = clamped;
    }
}

// Rows must arrive from top to bottom, with edges as increasing left/right pairs. Rows 0-5 and 5-8
// that both have edges {0, 10} become one rectangle of rows 0-8.
void Region::RowBuilder::addRow(LONG top, LONG bottom, std::span<const LONG> edges)
{
    if (edges.empty() || top >= bottom)
        return;
    if (m_hasBand) {
        const RECT& last = m_rects[m_lastBand];
        std::size_t count = m_rects.size() - m_lastBand;
        // The last band is everything from m_lastBand to the end of the list. It grows only if the
        // new row starts right where it ends; a gap between them starts a new band even when the
        // spans are equal.
        if (last.bottom == top && SameSpans(&m_rects[m_lastBand], count, edges)) {
            for (std::size_t i = m_lastBand; i < m_rects.size(); ++i)
                m_rects[i].bottom = bottom;
            return;
        }
    }
    m_lastBand = m_rects.size();
    m_hasBand = true;
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
        m_rects.push_back({edges[i], top, edges[i + 1], bottom});
}

Region Region::RowBuilder::finish()
{
    Region region;
    region.m_rects = std::move(m_rects);
    region.computeBounds();
    // A moved-from vector has no promised content, so it is cleared along with the band state
    // before the builder can be used again.
    m_rects.clear();
    m_hasBand = false;
    m_lastBand = 0;
    return region;
}

Region Region::fromRects(std::span<const RECT> input)
{
    std::vector<RECT> rects;
    rects.reserve(input.size());
    for (const RECT& rect : input) {
        Region one(rect);
        if (!one.isEmpty())
            rects.push_back(one.m_rects.front());
    }
    // Order by top lets the sweep take rectangles in with a single index that never goes back.
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });

    std::vector<LONG> breaks;
    breaks.reserve(rects.size() * 2);
    for (const RECT& rect : rects) {
        breaks.push_back(rect.top);
        breaks.push_back(rect.bottom);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    // Sweep the rows between consecutive edges, keeping the rectangles that
    // cover the current rows; their spans, sorted and merged, form a band.
    RowBuilder builder;
    std::vector<RECT> active;
    std::vector<std::pair<LONG, LONG>> spans;
    std::vector<LONG> edges;
    std::size_t next = 0;
    // Written as i + 1 < size because size - 1 would wrap round when there are no breaks.
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        LONG top = breaks[i];
        LONG bottom = breaks[i + 1];
        std::erase_if(active, [top](const RECT& rect) { return rect.bottom <= top; });
        while (next < rects.size() && rects[next].top <= top)
            active.push_back(rects[next++]);
        spans.clear();
        for (const RECT& rect : active)
            spans.emplace_back(rect.left, rect.right);
        std::sort(spans.begin(), spans.end());
        edges.clear();
        for (const auto& [left, right] : spans) {
            // Touching spans merge too: 0-5 and 5-9 give 0-9, which keeps the edges strictly
            // increasing as CombineSpans requires. The max matters for nested spans: after 0-10, a
            // span 2-4 must not pull the right edge back.
            if (!edges.empty() && left <= edges.back())
                edges.back() = std::max(edges.back(), right);
            else {
                edges.push_back(left);
                edges.push_back(right);
            }
        }
        builder.addRow(top, bottom, edges);
    }
    return builder.finish();
}

RegionKind Region::kind() const
{
    if (m_rects.empty())
        return RegionKind::Null;
    return m_rects.size() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

bool Region::contains(POINT point) const
{
    if (!PtInRect(&m_bounds, point))
        return false;
    // Bottoms never decrease along the list, so the first rectangle whose
    // bottom lies below the point starts the only band that can hold it.
    auto it = std::upper_bound(m_rects.begin(), m_rects.end(), point.y,
                               [](LONG y, const RECT& rect) { return y < rect.bottom; });
    for (; it != m_rects.end() && it->top <= point.y; ++it) {
        // Spans run left to right, so a point left of this one lies in a gap and no later span of
        // the band can hold it.
        if (point.x < it->left)
            return false;
        if (point.x < it->right)
            return true;
    }
    return false;
}

bool Region::intersects(const RECT& rect) const
{
    RECT overlap;
    if (!IntersectRect(&overlap, &m_bounds, &rect))
        return false;
    auto it = std::upper_bound(m_rects.begin(), m_rects.end(), overlap.top,
                               [](LONG y, const RECT& r) { return y < r.bottom; });
    // The overlap may cross several bands, so a span too far to the right does not end the search
    // as it does in contains; only a band starting at or below the overlap's bottom does.
    for (; it != m_rects.end() && it->top < overlap.bottom; ++it)
        if (it->left < overlap.right && it->right > overlap.left)
            return true;
    return false;
}

bool Region::offset(LONG dx, LONG dy)
{
    if (m_rects.empty())
        return true;
    auto inside = [](std::int64_t value) { return value >= -kRegionCoordinateLimit && value <= kRegionCoordinateLimit; };
    // The bounds enclose every rectangle, so testing them covers the whole list. The test comes
    // before any change, so a refused move leaves the region as it was. The sums are made in 64
    // bits because two LONGs could overflow.
    if (!inside(std::int64_t(m_bounds.left) + dx) || !inside(std::int64_t(m_bounds.right) + dx)
        || !inside(std::int64_t(m_bounds.top) + dy) || !inside(std::int64_t(m_bounds.bottom) + dy))
        return false;
    for (RECT& rect : m_rects)
        OffsetRect(&rect, dx, dy);
    OffsetRect(&m_bounds, dx, dy);
    return true;
}

Region Region::combine(const Region& a, const Region& b, RegionOp op)
{
    if (op == RegionOp::Copy)
        return a;
    std::vector<BandRef> bandsA = BandsOf(a.m_rects);
    std::vector<BandRef> bandsB = BandsOf(b.m_rects);
    std::vector<LONG> breaks;
    breaks.reserve(2 * (bandsA.size() + bandsB.size()));
    for (const auto* bands : {&bandsA, &bandsB})
        for (const BandRef& band : *bands) {
            breaks.push_back(band.top);
            breaks.push_back(band.bottom);
        }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    // Every band edge of either side is a break, so between two breaks each
    // side is covered by one band or none.
    RowBuilder builder;
    std::vector<LONG> edges;
    std::size_t indexA = 0, indexB = 0;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        LONG top = breaks[i];
        // Strips and bands both go downwards, so each index only moves forward. For A on rows 0-10
        // and B on rows 5-15 the strips are 0-5 with A alone, 5-10 with both, and 10-15 with B
        // alone.
        while (indexA < bandsA.size() && bandsA[indexA].bottom <= top)
            ++indexA;
        while (indexB < bandsB.size() && bandsB[indexB].bottom <= top)
            ++indexB;
        bool coveredA = indexA < bandsA.size() && bandsA[indexA].top <= top;
        bool coveredB = indexB < bandsB.size() && bandsB[indexB].top <= top;
        if (!coveredA && !coveredB)
            continue;
        // An uncovered side is passed as null with a count of 0, and CombineSpans then never reads
        // the pointer.
        CombineSpans(coveredA ? bandsA[indexA].first : nullptr, coveredA ? bandsA[indexA].count : 0,
                     coveredB ? bandsB[indexB].first : nullptr, coveredB ? bandsB[indexB].count : 0, op, edges);
        builder.addRow(top, breaks[i + 1], edges);
    }
    return builder.finish();
}

bool operator==(const Region& a, const Region& b)
{
    return std::equal(a.m_rects.begin(), a.m_rects.end(), b.m_rects.begin(), b.m_rects.end(),
                      [](const RECT& x, const RECT& y) { return EqualRect(&x, &y); });
}

void Region::computeBounds()
{
    if (m_rects.empty()) {
        m_bounds = {0, 0, 0, 0};
        return;
    }
    // Band order gives the top from the first rectangle and the bottom from the last; left and
    // right may come from any band, so they need the scan.
    m_bounds = {m_rects.front().left, m_rects.front().top, m_rects.front().right, m_rects.back().bottom};
    for (const RECT& rect : m_rects) {
        m_bounds.left = std::min(m_bounds.left, rect.left);
        m_bounds.right = std::max(m_bounds.right, rect.right);
    }
}
