// A colour laid over a part of the table at an opacity, as the banker
// tables shade their score board: the colour is kept in a picture as large
// as the part, made again only when the size or the colour changes, so a
// frame's tint is one blended copy.
#pragma once

#include "CDC.h"
#include "GdiObjects.h"

class BoardTint {
public:
    // False when there is nothing to tint with (no context, the colour
    // 0xFFFFFFFF, an empty rectangle) or the picture cannot be made; an
    // opacity of zero tints nothing and succeeds.
    bool Tint(CDC* dc, const CRect& rect, COLORREF colour, float opacity);

private:
    // The bitmap outlives the context it is selected into.
    CBitmap m_bitmap;
    CDC m_source;
    CSize m_size;
    COLORREF m_colour = 0xFFFFFFFF;
};
