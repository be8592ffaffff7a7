/*
 * Serves region handles out of one shared table. A handle is the address of a heap object that the
 * table owns, and it counts as live only while that address is a key there. The creating functions
 * build a region first and then register a copy through CreateRegionHandle. Work on a single
 * handle mostly passes through WithRegion, which looks it up and runs a callback under the table's
 * mutex, while calls needing several handles take the mutex once themselves. The geometry itself
 * is left to Region and the shape functions.
 */
#include "RegionHandles.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ByteOrder.h"

struct HRGN__ {
    Region region;
};

namespace {

// Live handles, shared by every thread of the program.
struct HandleTable {
    std::mutex lock;
    // The key is the address of the object its own value holds. A lookup hashes and compares that
    // address without following it, so a stale pointer can be tested.
    std::unordered_map<HRGN__*, std::unique_ptr<HRGN__>> live;
};

HandleTable& Handles()
{
    // Built on the first call, which the language makes thread-safe, so handles also work during
    // the start-up of other globals.
    static HandleTable table;
    return table;
}

// Runs `use` on the region of a live handle under the table's lock.
template <class Use>
bool WithRegion(HRGN handle, Use use)
{
    HandleTable& table = Handles();
    std::lock_guard guard(table.lock);
    auto it = table.live.find(handle);
    if (it == table.live.end())
        return false;
    // The mutex is still held here and is not recursive: `use` must not call anything that takes
    // it again, such as AssignRegion or LiveRegion, or the thread would lock itself out.
    // RegionResult is fine, as it reads only the region.
    use(it->second->region);
    return true;
}

// Sorts each pair of edges on its own: left 10 and right 4 become 4 and 10, with top and bottom
// unaffected.
RECT Ordered(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return {left, top, right, bottom};
}

}

HRGN CreateRegionHandle(const Region& region)
{
    auto object = std::make_unique<HRGN__>();
    // The copy is made before the mutex is taken, so a large region does not hold up other
    // threads.
    object->region = region;
    // Read the address before the move below, which leaves `object` empty.
    HRGN handle = object.get();
    HandleTable& table = Handles();
    std::lock_guard guard(table.lock);
    table.live.emplace(handle, std::move(object));
    return handle;
}

const Region* LiveRegion(HRGN handle)
{
    HandleTable& table = Handles();
    std::lock_guard guard(table.lock);
    auto it = table.live.find(handle);
    return it == table.live.end() ? nullptr : &it->second->region;
}

bool AssignRegion(HRGN handle, const Region& region)
{
    return WithRegion(handle, [&](Region& target) { target = region; });
}

int RegionResult(const Region& region)
{
    switch (region.kind()) {
    case RegionKind::Null:
        return NULLREGION;
    case RegionKind::Simple:
        return SIMPLEREGION;
    case RegionKind::Complex:
        return COMPLEXREGION;
    }
    return RGN_ERROR;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return CreateRegionHandle(Region(Ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    // The edges go in unsorted because RoundRectRegion swaps them itself.
    return CreateRegionHandle(RoundRectRegion(left, top, right, bottom, cornerWidth, cornerHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return CreateRegionHandle(EllipseRegion(Ordered(left, top, right, bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING))
        return nullptr;
    PolygonFill fill = fillMode == WINDING ? PolygonFill::Winding : PolygonFill::Alternate;
    return CreateRegionHandle(PolygonRegion(std::span<const POINT>(points, std::size_t(count)), fill));
}

HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data)
{
    constexpr std::size_t kHeaderSize = sizeof(RGNDATAHEADER);
    constexpr std::size_t kRectSize = 16;
    if (transform || !data || size < kHeaderSize)
        return nullptr;
    // The list is read at its byte offsets, so a caller's buffer of any
    // alignment works and nothing past `size` is touched.
    const auto* bytes = reinterpret_cast<const BYTE*>(data);
    DWORD headerSize = ReadU32(bytes, 0);
    DWORD type = ReadU32(bytes, 4);
    DWORD count = ReadU32(bytes, 8);
    // The order of the tests matters: headerSize must be known not to exceed size before the
    // unsigned subtraction, which would otherwise wrap. Dividing the remaining bytes, rather than
    // multiplying count, keeps a huge count from overflowing. With size 64 and headerSize 32 there
    // is room for 32 / 16 = 2 rectangles, so a count of 3 is refused. This also bounds the reserve
    // below.
    if (headerSize < kHeaderSize || headerSize > size || type != RDH_RECTANGLES
        || (size - headerSize) / kRectSize < count)
        return nullptr;
    std::vector<RECT> rects;
    rects.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        // The list starts where the header says it ends, so a header longer than 32 bytes is
        // skipped whole.
        std::size_t at = headerSize + std::size_t(i) * kRectSize;
        rects.push_back({LONG(ReadU32(bytes, at)), LONG(ReadU32(bytes, at + 4)), LONG(ReadU32(bytes, at + 8)),
                         LONG(ReadU32(bytes, at + 12))});
    }
    return CreateRegionHandle(Region::fromRects(rects));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    return AssignRegion(region, Region(Ordered(left, top, right, bottom)));
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    RegionOp op;
    switch (mode) {
    case RGN_AND: op = RegionOp::And; break;
    case RGN_OR: op = RegionOp::Or; break;
    case RGN_XOR: op = RegionOp::Xor; break;
    case RGN_DIFF: op = RegionOp::Diff; break;
    case RGN_COPY: op = RegionOp::Copy; break;
    default: return RGN_ERROR;
    }
    HandleTable& table = Handles();
    // All three lookups and the assignment share one lock, so no other thread can delete an
    // operand halfway. Nested WithRegion calls would deadlock here.
    std::lock_guard guard(table.lock);
    auto find = [&](HRGN handle) -> Region* {
        auto it = table.live.find(handle);
        return it == table.live.end() ? nullptr : &it->second->region;
    };
    Region* target = find(destination);
    Region* first = find(a);
    // A copy uses its first operand twice, so `b` may be null or stale in that mode.
    Region* second = op == RegionOp::Copy ? first : find(b);
    if (!target || !first || !second)
        return RGN_ERROR;
    *target = Region::combine(*first, *second, op);
    return RegionResult(*target);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    // Stays RGN_ERROR in two cases: the handle is not live, or Region::offset refuses the move.
    int result = RGN_ERROR;
    WithRegion(region, [&](Region& target) {
        if (target.offset(dx, dy))
            result = RegionResult(target);
    });
    return result;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    bool inside = false;
    WithRegion(region, [&](Region& target) { inside = target.contains({x, y}); });
    return inside;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    if (!rect)
        return FALSE;
    bool overlaps = false;
    RECT ordered = Ordered(rect->left, rect->top, rect->right, rect->bottom);
    WithRegion(region, [&](Region& target) { overlaps = target.intersects(ordered); });
    return overlaps;
}

int GetRgnBox(HRGN region, RECT* box)
{
    if (!box)
        return RGN_ERROR;
    // For a handle that is not live the callback does not run, so `box` keeps its old contents.
    int result = RGN_ERROR;
    WithRegion(region, [&](Region& target) {
        *box = target.bounds();
        result = RegionResult(target);
    });
    return result;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    HandleTable& table = Handles();
    std::lock_guard guard(table.lock);
    auto first = table.live.find(a);
    auto second = table.live.find(b);
    // A dead handle gives FALSE just as unequal regions do, even when the same dead handle is
    // passed twice.
    if (first == table.live.end() || second == table.live.end())
        return FALSE;
    return first->second->region == second->second->region;
}

BOOL DeleteObject(HRGN region)
{
    HandleTable& table = Handles();
    std::lock_guard guard(table.lock);
    // Erasing the entry destroys the object through its unique_ptr. A null or already deleted
    // handle matches no key, so the count is 0 and the result FALSE.
    return table.live.erase(region) == 1;
}
