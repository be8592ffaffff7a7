// CImageList: a row of equally sized pictures (cells) that lists and trees
// show beside their items and that code draws onto device contexts. Cells
// come from bitmap strips cut into cells of the list's width; with a mask
// (ILC_MASK) the pixels of the key colour are transparent. Controls hold the
// list's handle; a handle whose list is gone shows nothing.
#pragma once

#include <memory>
#include <vector>

#include <QImage>

#include "CDC.h"
#include "GdiObjects.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

struct HIMAGELIST__ {
    int width = 0;
    int height = 0;
    UINT flags = 0;
    // Every cell as 32-bit ARGB; masked-out pixels have alpha 0.
    std::vector<QImage> cells;
};
using HIMAGELIST = HIMAGELIST__*;

// The cell `index` of a live list; null for a dead handle or a bad index.
const QImage* ImageListCell(HIMAGELIST list, int index);
// The cell size of a live list; an empty size for a dead handle.
QSize ImageListCellSize(HIMAGELIST list);

class CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    // An empty list of width x height cells; `initial` and `grow` only
    // say how much room to reserve.
    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    // A list cut from bitmap resource `bitmapId` into cells `width` wide and
    // as high as the bitmap, masked with `mask`.
    BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // Adds the bitmap's cells, left to right; with a mask list the pixels of
    // `mask` become transparent. The index of the first cell added, -1 when
    // nothing could be added.
    int Add(CBitmap* bitmap, COLORREF mask);
    // Adds with a mask bitmap: its white pixels are transparent.
    int Add(CBitmap* bitmap, CBitmap* mask);
    BOOL Remove(int index);
    int GetImageCount() const;
    BOOL GetIconSize(int* width, int* height) const;

    // Draws cell `image` with its top-left corner at `point`.
    BOOL Draw(CDC* dc, int image, POINT point, UINT style) const;

private:
    int AddCells(const QImage& strip, const QImage* maskStrip, const COLORREF* key);
};
