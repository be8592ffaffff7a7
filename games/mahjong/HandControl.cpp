/*
 * Places the player's own hand on the table, tells which tile lies under the cursor and lists the
 * pictures to paint. SetAnchor fixes the corner that HitTest and Layout both measure from, and
 * SetHand supplies the tiles. TrackHover stores the index HitTest finds, which GetHoverTile and
 * Layout then read, so hit areas and drawn positions must change together.
 */
#include "HandControl.h"

#include <algorithm>

namespace mahjong {

void CCardControl::SetAnchor(int x, int y, int horizontal, int vertical)
{
    anchorX = x;
    anchorY = y;
    alignX = horizontal;
    alignY = vertical;
    switch (horizontal) {
    case 0: left = x; break;
    case 1: left = x - kWidth / 2; break;
    case 2: left = x - kWidth; break;
    default: break;
    }
    switch (vertical) {
    case 0: top = y; break;
    case 1: top = y - kHeight / 2; break;
    case 2: top = y - kHeight; break;
    default: break;
    }
}

bool CCardControl::SetHand(const TileCode* list, WORD tileCount, TileCode drawnTile)
{
    if (tileCount > kSlots || (tileCount > 0 && !list))
        return false;
    drawn = drawnTile;
    count = tileCount;
    tiles.fill(0);
    std::copy_n(list, tileCount, tiles.begin());
    return true;
}

bool CCardControl::SetDrawnTile(TileCode tile)
{
    drawn = tile;
    return true;
}

TileCode CCardControl::GetHoverTile() const
{
    if (hovered == kNoHover)
        return 0;
    if (hovered == kDrawnTileIndex)
        return drawn;
    // SetHand leaves the hover index alone, so after the hand shrinks it can point past the last
    // tile; that reads as 0.
    return hovered < count ? tiles[hovered] : TileCode(0);
}

WORD CCardControl::HitTest(CPoint point) const
{
    const int dx = point.x - left;
    const int dy = point.y - top;
    if (dx < 0 || dx > kWidth || dy < 5 || dy > kHeight)
        return kNoHover;
    if (dx < kSlotsWidth) {
        // The hand is right-aligned in its 13 slots.
        const int index = dx / kOwnPitchX - kSlots + count;
        // With 10 tiles, dx 130 gives 3 - 13 + 10 = 0, the first tile, while dx 100 gives -1, an
        // empty slot.
        return index >= 0 ? WORD(index) : kNoHover;
    }
    if (drawn != 0 && dx >= kWidth - kOwnPitchX)
        return kDrawnTileIndex;
    return kNoHover;
}

bool CCardControl::TrackHover(int px, int py, bool& redraw)
{
    const WORD hit = HitTest(CPoint(px, py));
    // redraw is only raised here, never cleared, so the caller must start it at false.
    if (enabled == 0 && hovered != kNoHover) {
        hovered = kNoHover;
        redraw = true;
    }
    if (enabled != 0 && hit != hovered) {
        hovered = hit;
        redraw = true;
        wantsHandCursor = true;
    }
    return hit != kNoHover;
}

std::vector<TilePlacement> CCardControl::Layout() const
{
    std::vector<TilePlacement> placed;
    auto face = [&](TileCode tile, int x, int y) {
        if (showFaces == 1) {
            if (TileCell(tile) < 0)
                return;
            placed.push_back({TilePicture::OwnHand, tile, x, y});
        } else {
            placed.push_back({TilePicture::OwnHand, 0, x, y});
        }
    };
    const int x0 = left + (kSlots - count) * kOwnPitchX;
    for (int i = 0; i < count; ++i)
        face(tiles[std::size_t(i)], x0 + kOwnPitchX * i, hovered == i ? top : top + 5);
    if (drawn != 0)
        face(drawn, left + kWidth - kOwnPitchX, hovered == kDrawnTileIndex ? top : top + 5);
    return placed;
}

} // namespace mahjong
