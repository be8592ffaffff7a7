// The tile pictures of the whole program: five strips of 43 cells (the back,
// then one face per tile index), the opponent's concealed tiles and the wall
// stacks, loaded from the game's skin folder once. The table view, the action
// panel and the score panel draw the drawers' placements through it.
#pragma once

#include <vector>

#include "CDC.h"
#include "CSkinImage.h"
#include "TileDrawers.h"

namespace mahjong {

inline constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

class CCardListImage {
public:
    virtual ~CCardListImage() = default;
    void Load(LPCTSTR path, int pitchX, int pitchY);
    // The tile's cell at (x, y), cell-sized, magenta transparent; codes no
    // cell shows draw nothing.
    bool DrawTile(CDC* dc, TileCode tile, int x, int y);

    int cellWidth = 0;
    int cellHeight = 0;
    int pitchWidth = 0;
    int pitchHeight = 0;
    CSkinImage image;
};

class CCardResource {
public:
    virtual ~CCardResource() = default;
    bool LoadImages();
    void Draw(CDC* dc, const std::vector<TilePlacement>& placed);

    CSkinImage userTop;
    CSkinImage userLeft;
    CSkinImage userRight;
    CCardListImage ownHand;
    CCardListImage tableTop;
    CCardListImage tableLeft;
    CCardListImage tableRight;
    CCardListImage tableBottom;
    CSkinImage heapSingleV;
    CSkinImage heapSingleH;
    CSkinImage heapDoubleV;
    CSkinImage heapDoubleH;
};

// The one instance of the process.
CCardResource& CardResource();

// The game's skin folder joined with a file.
CString MahjongSkinPath(LPCTSTR file);

} // namespace mahjong
