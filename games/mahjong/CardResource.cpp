/*
 * Holds the mahjong tile pictures and draws placed tiles with them. LoadImages fills one shared
 * CCardResource from the skin folder, cutting tile strips into equal cells; Draw then walks a list
 * of placements and picks the picture for each. Loading must come before drawing, because the cell
 * sizes that DrawTile uses are set in Load.
 */
#include "CardResource.h"

#include "Global.h"

namespace mahjong {

CString MahjongSkinPath(LPCTSTR file)
{
    return CGlobal::instance().GetGameSkinPath(u"duotiles12") + file;
}

CCardResource& CardResource()
{
    // Built on the first call and shared by all callers after that.
    static CCardResource resource;
    return resource;
}

void CCardListImage::Load(LPCTSTR path, int pitchX, int pitchY)
{
    image.SetLoadInfo(path, true);
    // A strip without an image gets cell size 0, which DrawTile takes as nothing to draw.
    cellWidth = image.IsNull() ? 0 : image.GetWidth() / kStripCells;
    cellHeight = image.IsNull() ? 0 : image.GetHeight();
    pitchWidth = pitchX;
    pitchHeight = pitchY;
}

bool CCardListImage::DrawTile(CDC* dc, TileCode tile, int x, int y)
{
    // A negative cell means the strip has no picture for the tile. Otherwise the cell number picks
    // the source column: cell 3 of a strip with 40-pixel cells starts at 120.
    const int cell = TileCell(tile);
    if (cell >= 0 && cellWidth > 0)
        image.AlphaDrawImage(dc, x, y, cellWidth, cellHeight, cellWidth * cell, 0, kTransparentKey);
    return true;
}

bool CCardResource::LoadImages()
{
    userTop.SetLoadInfo(MahjongSkinPath(u"CARD_USER_TOP.bmp"), true);
    userLeft.SetLoadInfo(MahjongSkinPath(u"CARD_USER_LEFT.bmp"), true);
    userRight.SetLoadInfo(MahjongSkinPath(u"CARD_USER_RIGHT.bmp"), true);
    ownHand.Load(MahjongSkinPath(u"CARD_USER_BOTTOM.bmp"), kOwnPitchX, kOwnPitchY);
    tableTop.Load(MahjongSkinPath(u"CARD_TABLE_TOP.bmp"), kTablePitchX, kTablePitchY);
    tableLeft.Load(MahjongSkinPath(u"CARD_TABLE_LEFT.bmp"), 32, 28);
    tableRight.Load(MahjongSkinPath(u"CARD_TABLE_RIGHT.bmp"), 32, 28);
    tableBottom.Load(MahjongSkinPath(u"CARD_TABLE_BOTTOM.bmp"), kTablePitchX, kTablePitchY);
    heapSingleV.SetLoadInfo(MahjongSkinPath(u"CARD_HEAP_SINGLE_V.bmp"), true);
    heapSingleH.SetLoadInfo(MahjongSkinPath(u"CARD_HEAP_SINGLE_H.bmp"), true);
    heapDoubleV.SetLoadInfo(MahjongSkinPath(u"CARD_HEAP_DOUBLE_V.bmp"), true);
    heapDoubleH.SetLoadInfo(MahjongSkinPath(u"CARD_HEAP_DOUBLE_H.bmp"), true);
    return true;
}

void CCardResource::Draw(CDC* dc, const std::vector<TilePlacement>& placed)
{
    // Tiles are painted in list order, so where two overlap the later one lies on top.
    for (const TilePlacement& place : placed) {
        switch (place.picture) {
        case TilePicture::OwnHand: ownHand.DrawTile(dc, place.tile, place.x, place.y); break;
        case TilePicture::TableTop: tableTop.DrawTile(dc, place.tile, place.x, place.y); break;
        case TilePicture::TableBottom: tableBottom.DrawTile(dc, place.tile, place.x, place.y); break;
        // Backs and wall tiles are whole pictures, so the placement's tile code plays no part.
        case TilePicture::OpponentBack: userTop.AlphaDrawImage(dc, place.x, place.y, kTransparentKey); break;
        case TilePicture::WallSingle: heapSingleH.AlphaDrawImage(dc, place.x, place.y, kTransparentKey); break;
        case TilePicture::WallDouble: heapDoubleH.AlphaDrawImage(dc, place.x, place.y, kTransparentKey); break;
        }
    }
}

} // namespace mahjong
