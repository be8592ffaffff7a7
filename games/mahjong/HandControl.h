// CCardControl: the player's own concealed hand at the bottom of the table,
// up to 13 tiles side by side and the tile just drawn apart at the right end.
// It is no window: the table view forwards the cursor and the clicks to it
// and paints its placements. The tile under the mouse stands 5 pixels higher.
#pragma once

#include <array>
#include <vector>

#include "Geometry.h"
#include "TileDrawers.h"
#include "TileTypes.h"
#include "WinTypes.h"

namespace mahjong {

inline constexpr WORD kNoHover = 0xFFFF;
inline constexpr WORD kDrawnTileIndex = 13;

class CCardControl {
public:
    static constexpr int kSlots = 13;
    static constexpr int kWidth = 610; // 13 slots of 43, a gap of 8, the drawn tile's slot
    static constexpr int kHeight = 74; // 69 of tile and the 5-pixel lift
    static constexpr int kSlotsWidth = kSlots * kOwnPitchX;

    virtual ~CCardControl() = default;

    void SetAnchor(int x, int y, int horizontal, int vertical);
    bool SetHand(const TileCode* list, WORD tileCount, TileCode drawnTile);
    bool SetDrawnTile(TileCode tile);
    TileCode GetHoverTile() const;
    WORD HitTest(CPoint point) const;
    bool TrackHover(int px, int py, bool& redraw);
    // The tiles as drawn: back cells (tile 0) when faces are hidden.
    std::vector<TilePlacement> Layout() const;
    // The tiles held, drawn tile last when there is one.
    WORD Count() const { return count; }
    const std::array<TileCode, kSlots>& Tiles() const { return tiles; }
    int Left() const { return left; }
    int Top() const { return top; }

    BYTE enabled = 0;
    BYTE showFaces = 0;
    TileCode drawn = 0;
    // Set when a hover change asks for the hand cursor; the view takes it.
    bool wantsHandCursor = false;

private:
    int anchorX = 0;
    int anchorY = 0;
    int alignX = 1;
    int alignY = 1;
    WORD count = 0;
    WORD hovered = kNoHover;
    std::array<TileCode, kSlots> tiles {};
    int left = 0;
    int top = 0;
};

} // namespace mahjong
