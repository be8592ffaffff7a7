/*
 * Turns lists of tiles into placements, each with a picture kind, a tile code and a pixel
 * position, and draws nothing itself. The owner sets a drawer's direction and anchor, fills it
 * through a setter or an Add method, and then asks Layout for the placements, which are computed
 * anew on each call. Setters that take a list refuse one that is too long or null with a count,
 * and keep the old tiles. Placements with code 0 carry no tile face. Top and bottom drawers grow
 * from their anchors in different directions.
 */
#include "TileDrawers.h"

#include <algorithm>

#include "GameLogic.h"

namespace mahjong {

// Cell 0 belongs to code 0, so valid tiles start at cell 1; -1 tells the caller that the code has
// no cell.
int TileCell(TileCode tile)
{
    if (tile == 0)
        return 0;
    if (!CGameLogic::IsValidTile(tile))
        return -1;
    return 1 + CGameLogic::TileToIndex(tile);
}

void CHeapCard::SetTaken(WORD takenHead, WORD takenTail, WORD fullCount)
{
    head = takenHead;
    tail = takenTail;
    full = fullCount;
}

// Lays out what is left of a wall of two-tile stacks, 24 pixels apart. An odd number taken from an
// end leaves a half stack there, drawn as a single tile 10 pixels lower. Example for the bottom
// wall with full 36, head 5 and tail 0: first is 0 and end is 15, so 15 double stacks and one
// single at x + 362 show the 31 tiles left.
std::vector<TilePlacement> CHeapCard::Layout() const
{
    std::vector<TilePlacement> placed;
    // Also covers an empty wall and counts that together exceed the full number.
    if (int(full) - int(head) - int(tail) <= 0)
        return placed;
    // The bottom wall is eaten from its right end at the head and from its
    // left end at the tail; the top wall the other way round.
    const int nearEnd = direction == kDirectionTop ? head : tail;
    const int farEnd = direction == kDirectionTop ? tail : head;
    // Rounds up to skip a half-taken stack: with 3 taken, stack 1 is the single and whole stacks
    // begin at 2.
    const int first = (nearEnd + 1) / 2;
    const int end = (int(full) - farEnd) / 2;
    if (nearEnd % 2 == 1)
        placed.push_back({TilePicture::WallSingle, 0, x + (nearEnd / 2) * 24, y + 10});
    for (int s = first; s < end; ++s)
        placed.push_back({TilePicture::WallDouble, 0, x + 24 * s, y});
    if (farEnd % 2 == 1)
        placed.push_back({TilePicture::WallSingle, 0, x + 2 + end * 24, y + 10});
    return placed;
}

bool CWeaveCard::SetTiles(const TileCode* list, WORD tileCount)
{
    if (tileCount > tiles.size() || (tileCount > 0 && !list))
        return false;
    // Clearing first leaves no old codes behind a shorter list. A null list passes with count 0,
    // as copy_n then reads nothing.
    tiles.fill(0);
    std::copy_n(list, tileCount, tiles.begin());
    count = tileCount;
    return true;
}

std::vector<TilePlacement> CWeaveCard::Layout() const
{
    std::vector<TilePlacement> placed;
    if (count == 0)
        return placed;
    // A concealed meld shows only its middle tile.
    auto face = [&](int k) -> TileCode { return display == 1 || k == 1 ? tiles[std::size_t(k)] : 0; };
    const int lower = std::min<int>(count, 3);
    if (direction == kDirectionTop) {
        for (int k = 0; k < lower; ++k) {
            // The top meld grows leftwards from x but still reads left to right: tile 2 lies next
            // to the anchor and tile 0 farthest from it. With fewer than three tiles the missing
            // places stay free.
            const int index = 2 - k;
            if (index < lower)
                placed.push_back({TilePicture::TableTop, face(index), x - kTablePitchX * (k + 1), y});
        }
        if (count == 4)
            placed.push_back({TilePicture::TableTop, display == 1 ? tiles[3] : TileCode(0), x - 48, y - 5});
    } else {
        for (int k = 0; k < lower; ++k)
            placed.push_back({TilePicture::TableBottom, face(k), x + kTablePitchX * k, y - kTablePitchY - 5});
        // The fourth tile lies over the middle one, 5 pixels higher, and comes last so that
        // drawing in list order puts it on top.
        if (count == 4)
            placed.push_back({TilePicture::TableBottom, display == 1 ? tiles[3] : TileCode(0), x + kTablePitchX,
                              y - kTablePitchY - 10});
    }
    return placed;
}

bool CWeaveHuaCard::SetFlowers(const TileCode* list, WORD flowerCount)
{
    if (flowerCount > tiles.size() || (flowerCount > 0 && !list))
        return false;
    tiles.fill(0);
    std::copy_n(list, flowerCount, tiles.begin());
    count = flowerCount;
    return true;
}

void CWeaveHuaCard::AddFlower(TileCode tile)
{
    // When full, the oldest flower is rotated to the end and overwritten by the new one, so the
    // latest flowers remain in order.
    if (count >= tiles.size()) {
        std::rotate(tiles.begin(), tiles.begin() + 1, tiles.end());
        count = WORD(tiles.size() - 1);
    }
    tiles[count++] = tile;
}

std::vector<TilePlacement> CWeaveHuaCard::Layout() const
{
    std::vector<TilePlacement> placed;
    for (int k = 0; k < count; ++k) {
        if (direction == kDirectionTop)
            placed.push_back({TilePicture::TableTop, tiles[std::size_t(count - 1 - k)], x - kTablePitchX * (k + 1), y});
        else
            placed.push_back({TilePicture::TableBottom, tiles[std::size_t(k)], x + kTablePitchX * k, y - 40});
    }
    return placed;
}

// Only backs are shown, so there are no tile codes to store. The drawn tile is not part of
// tileCount: Layout adds it as one more back.
bool CUserCard::SetTileCount(WORD tileCount, bool hasDrawn)
{
    count = tileCount;
    drawn = hasDrawn ? 1 : 0;
    return true;
}

bool CUserCard::SetDrawnTile(bool hasDrawn)
{
    drawn = hasDrawn ? 1 : 0;
    return true;
}

std::vector<TilePlacement> CUserCard::Layout() const
{
    std::vector<TilePlacement> placed;
    // Only the top direction has a layout; with another the result is empty.
    if (direction != kDirectionTop)
        return placed;
    // The drawn tile stands apart at the left end, 40 pixels before the hand.
    if (drawn == 1)
        placed.push_back({TilePicture::OpponentBack, 0, x, y});
    for (int i = 0; i < count; ++i)
        placed.push_back({TilePicture::OpponentBack, 0, x + 40 + 25 * i, y});
    return placed;
}

bool CDiscardCard::SetDiscards(const TileCode* list, WORD discardCount)
{
    if (discardCount > kCapacity || (discardCount > 0 && !list))
        return false;
    tiles.fill(0);
    std::copy_n(list, discardCount, tiles.begin());
    count = discardCount;
    return true;
}

void CDiscardCard::AddDiscard(TileCode tile)
{
    // A full list drops its oldest discard, as AddFlower does, so count never passes kCapacity.
    if (count >= kCapacity) {
        std::rotate(tiles.begin(), tiles.begin() + 1, tiles.end());
        count = kCapacity - 1;
    }
    tiles[count++] = tile;
}

std::vector<TilePlacement> CDiscardCard::Layout() const
{
    std::vector<TilePlacement> placed;
    if (direction == kDirectionTop) {
        // Newest first, rows running rightwards, the second row higher.
        for (int j = 0; j < count; ++j)
            placed.push_back({TilePicture::TableTop, tiles[std::size_t(count - 1 - j)], x + (j % 11) * 24,
                              y - (j / 11) * 30 - 11});
    } else {
        for (int i = 0; i < count; ++i)
            placed.push_back({TilePicture::TableBottom, tiles[std::size_t(i)], x - (i % 11) * 24, y + (i / 11) * 30});
    }
    return placed;
}

CPoint CDiscardCard::GetLastDiscardPoint() const
{
    // The marker's row step is 35 while the tiles' is 30; division truncates
    // toward zero, so an empty list (i = -1) lands just beside the first place.
    const int i = int(count) - 1;
    if (direction == kDirectionTop)
        return CPoint(x + (i % 11) * 24, y - (i / 11) * 35 - 21);
    // For one discard this gives x - 5, y - 8, just up and left of the tile; for thirteen it gives
    // x - 29, y + 27.
    return CPoint(x - (i % 11) * 24 - 5, y + (i / 11) * 35 - 8);
}

bool CTableCard::SetTiles(const TileCode* list, WORD tileCount)
{
    if (tileCount > tiles.size() || (tileCount > 0 && !list))
        return false;
    tiles.fill(0);
    std::copy_n(list, tileCount, tiles.begin());
    count = tileCount;
    return true;
}

std::vector<TilePlacement> CTableCard::Layout() const
{
    std::vector<TilePlacement> placed;
    const int n = count;
    for (int i = 0; i < n; ++i) {
        if (direction == kDirectionTop)
            placed.push_back({TilePicture::TableTop, tiles[std::size_t(n - 1 - i)], x + 24 * i, y});
        else
            placed.push_back({TilePicture::TableBottom, tiles[std::size_t(i)], x + (i - n) * 24, y - 36});
    }
    return placed;
}

} // namespace mahjong
