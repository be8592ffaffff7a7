/*
 * Cuts bitmaps into equal ARGB cells, keeps them in heap-allocated lists and paints single cells
 * onto device contexts. Create enters a new list in one shared set and DeleteImageList takes it
 * out before freeing it, so a handle kept by a control can be checked with Live before it is
 * followed. Both Add overloads end in AddCells, which settles transparency while it copies the
 * pixels, so Draw only has to blend.
 */
#include "CImageList.h"

#include <algorithm>
#include <set>

#include <QPainter>

#include "DeviceContext.h"
#include "DrawingOps.h"

namespace {

// The lists alive now: a control may still hold the handle of a list that
// its owner deleted.
std::set<HIMAGELIST>& LiveLists()
{
    // Being local to the function, the set exists from its first use, even when that comes from
    // another global's constructor.
    static std::set<HIMAGELIST> lists;
    return lists;
}

HIMAGELIST Live(HIMAGELIST list)
{
    // The handle is compared by value and not followed, so asking about a freed list is allowed.
    return list && LiveLists().count(list) ? list : nullptr;
}

}

const QImage* ImageListCell(HIMAGELIST list, int index)
{
    list = Live(list);
    if (!list || index < 0 || index >= int(list->cells.size()))
        return nullptr;
    // Points into the list's vector: adding or removing cells, or deleting the list, can leave the
    // pointer dangling.
    return &list->cells[size_t(index)];
}

QSize ImageListCellSize(HIMAGELIST list)
{
    list = Live(list);
    return list ? QSize(list->width, list->height) : QSize();
}

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow)
{
    // An object that already holds a list refuses a second one until DeleteImageList has run.
    if (m_hImageList || width <= 0 || height <= 0)
        return FALSE;
    auto* list = new HIMAGELIST__;
    list->width = width;
    list->height = height;
    list->flags = flags;
    // Asking for 4 and 2 more reserves 6 cells; a negative sum reserves none, and anything above
    // 1024 is cut to that.
    list->cells.reserve(size_t(std::clamp(initial + grow, 0, 1024)));
    LiveLists().insert(list);
    m_hImageList = list;
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int width, int, COLORREF mask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId))
        return FALSE;
    std::shared_ptr<QImage> pixels = BitmapPixels(static_cast<HBITMAP>(bitmap.m_hObject));
    if (!pixels || pixels->isNull() || !Create(width, pixels->height(), ILC_COLOR | ILC_MASK, 0, 0))
        return FALSE;
    // A strip narrower than one cell adds nothing. The new list is then dropped, so the object is
    // empty again and Create can be retried.
    if (Add(&bitmap, mask) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    LiveLists().erase(m_hImageList);
    delete m_hImageList;
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::AddCells(const QImage& strip, const QImage* maskStrip, const COLORREF* key)
{
    HIMAGELIST list = Live(m_hImageList);
    if (!list || strip.isNull())
        return -1;
    // Columns that do not fill a cell are left out: a strip 70 wide with cells of 16 gives 4 cells
    // and leaves 6 columns unused.
    int count = strip.width() / list->width;
    if (count <= 0)
        return -1;
    bool masked = (list->flags & ILC_MASK) != 0;
    // The cells take the colour bits as stored; a 32-bit strip's alpha
    // bytes are often zero in bitmaps written by code, and the mask decides
    // what is transparent.
    bool raw32 = strip.format() == QImage::Format_RGB32 || strip.format() == QImage::Format_ARGB32 ||
                 strip.format() == QImage::Format_ARGB32_Premultiplied;
    // Whichever way is taken, the pixels end up 32 bits wide, which the loop needs to read scan
    // lines as QRgb.
    QImage source = raw32 ? strip : strip.convertToFormat(QImage::Format_RGB32);
    QImage maskSource = maskStrip ? maskStrip->convertToFormat(QImage::Format_RGB32) : QImage();
    int first = int(list->cells.size());
    for (int cell = 0; cell < count; ++cell) {
        QImage image(list->width, list->height, QImage::Format_ARGB32);
        // Cells start out transparent, so when the strip is shorter than a cell the rows below it
        // stay clear.
        image.fill(Qt::transparent);
        int rows = std::min(list->height, source.height());
        for (int y = 0; y < rows; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y)) + cell * list->width;
            auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < list->width; ++x) {
                QRgb pixel = from[x] | 0xFF000000u;
                bool clear = false;
                // A key colour takes precedence over a mask strip, and without ILC_MASK neither is
                // looked at and the cell is opaque.
                if (masked && key)
                    clear = ColourOf(pixel) == (*key & 0x00FFFFFF);
                else if (masked && !maskSource.isNull() && y < maskSource.height())
                    clear = (maskSource.pixel(cell * list->width + x, y) & 0x00FFFFFF) == 0x00FFFFFF;
                to[x] = clear ? 0 : pixel;
            }
        }
        list->cells.push_back(std::move(image));
    }
    return first;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    std::shared_ptr<QImage> pixels = bitmap ? BitmapPixels(static_cast<HBITMAP>(bitmap->m_hObject)) : nullptr;
    return pixels ? AddCells(*pixels, nullptr, &mask) : -1;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    std::shared_ptr<QImage> pixels = bitmap ? BitmapPixels(static_cast<HBITMAP>(bitmap->m_hObject)) : nullptr;
    std::shared_ptr<QImage> maskPixels = mask ? BitmapPixels(static_cast<HBITMAP>(mask->m_hObject)) : nullptr;
    // Without a mask bitmap the pointer is null and the cells come out opaque.
    return pixels ? AddCells(*pixels, maskPixels.get(), nullptr) : -1;
}

BOOL CImageList::Remove(int index)
{
    HIMAGELIST list = Live(m_hImageList);
    if (!list)
        return FALSE;
    // -1 empties the list.
    if (index == -1) {
        list->cells.clear();
        return TRUE;
    }
    if (index < 0 || index >= int(list->cells.size()))
        return FALSE;
    // Later cells move down by one: after removing cell 1 of five, the old cell 4 is cell 3.
    list->cells.erase(list->cells.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    HIMAGELIST list = Live(m_hImageList);
    return list ? int(list->cells.size()) : 0;
}

BOOL CImageList::GetIconSize(int* width, int* height) const
{
    HIMAGELIST list = Live(m_hImageList);
    if (!list)
        return FALSE;
    if (width)
        *width = list->width;
    if (height)
        *height = list->height;
    return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT) const
{
    const QImage* cell = ImageListCell(m_hImageList, image);
    // A dead device context or a missing cell paints nothing. The style argument is not used.
    if (!dc || !dc->m_hDC || !IsLiveDC(dc->m_hDC) || !cell)
        return FALSE;
    PaintWith(*dc->m_hDC, R2_COPYPEN, [&](QPainter& painter) {
        // Source-over leaves the target untouched where the cell has alpha 0.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(point.x, point.y), *cell);
    });
    return TRUE;
}
