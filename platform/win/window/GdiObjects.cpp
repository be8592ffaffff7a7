/*
 * Creates, looks up and deletes the pens, brushes, fonts and bitmaps behind the drawing handles. A
 * create function builds its object and passes it to Track, which enters it in the live set; the
 * handle is the object's own address, so later calls search that set before they touch the object.
 * GetStockObject makes its objects on first request, and DeleteObject refuses them. The class
 * wrappers hold one handle each and normally own it, while FromHandle returns non-owning wrappers
 * kept in a second table. One mutex guards both tables.
 */
#include "GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>

#include "CDC.h"
#include "DeviceContext.h"
#include "FontMapping.h"
#include "ProgramResources.h"
#include "RegionHandles.h"

namespace {

// Guards g_liveObjects and g_wrappers. It is not recursive, so code that holds it must not call
// LiveGdiObject or Track.
std::mutex g_objectsLock;
std::unordered_set<HGDIOBJ__*> g_liveObjects;
// Non-owning wrappers handed out by FromHandle, one per live handle; they go
// when their handle is deleted.
std::map<HGDIOBJ__*, std::unique_ptr<CGdiObject>> g_wrappers;

// Ownership passes from the unique_ptr to the live set here. The release comes after the insert,
// so an insert that throws still frees the object.
template <class Object>
Object* Track(std::unique_ptr<Object> object)
{
    std::lock_guard lock(g_objectsLock);
    g_liveObjects.insert(object.get());
    return object.release();
}

HGDIOBJ__* MakeStock(int which)
{
    switch (which) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
        // Indexed by the stock number itself, so the order must follow the constants: LTGRAY_BRUSH
        // is 1 and gets 192, 192, 192. The last entry only fills the slot of NULL_BRUSH, whose
        // style is BS_NULL.
        static const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                           RGB(64, 64, 64), RGB(0, 0, 0), 0};
        auto brush = std::make_unique<HBRUSH__>();
        brush->style = which == NULL_BRUSH ? BS_NULL : BS_SOLID;
        brush->colour = colours[which];
        brush->stock = true;
        return Track(std::move(brush));
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
        auto pen = std::make_unique<HPEN__>();
        pen->style = which == NULL_PEN ? PS_NULL : PS_SOLID;
        pen->colour = which == WHITE_PEN ? RGB(255, 255, 255) : 0;
        pen->stock = true;
        return Track(std::move(pen));
    }
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
        // Both font numbers start from the same description but become two objects, because
        // GetStockObject stores them by number.
        auto font = std::make_unique<HFONT__>(DefaultLogFont());
        font->stock = true;
        return Track(std::move(font));
    }
    default:
        return nullptr;
    }
}

}

// Compares the address without dereferencing it, so a handle whose object is gone can be passed
// in. The lock is released on return, so the caller must see to it that the object is not deleted
// while the result is in use.
HGDIOBJ__* LiveGdiObject(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard lock(g_objectsLock);
    return g_liveObjects.count(handle) ? handle : nullptr;
}

HGDIOBJ GetStockObject(int which)
{
    // Stock objects live as long as the program; the table is never
    // destroyed, so no object drawn with during exit is gone yet.
    static auto* stock = new std::map<int, HGDIOBJ__*>();
    // Held across the lookup and the creation, so two threads asking for the same number get one
    // object. It has to be a separate mutex: MakeStock reaches Track, which locks g_objectsLock.
    static std::mutex stockLock;
    std::lock_guard lock(stockLock);
    auto found = stock->find(which);
    if (found != stock->end())
        return found->second;
    HGDIOBJ__* object = MakeStock(which);
    // A number without a stock object returns null and leaves no entry in the table.
    if (object)
        (*stock)[which] = object;
    return object;
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    auto pen = std::make_unique<HPEN__>();
    pen->style = style;
    // A width of zero or less becomes 1, so a pen's stored width is at least one.
    pen->width = std::max(width, 1);
    // Only the three colour bytes are kept: 0xFF0000FF is stored as 0x000000FF, which is red.
    pen->colour = colour & 0x00FFFFFF;
    return Track(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto brush = std::make_unique<HBRUSH__>();
    brush->style = BS_SOLID;
    brush->colour = colour & 0x00FFFFFF;
    return Track(std::move(brush));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto brush = std::make_unique<HBRUSH__>();
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    brush->colour = colour & 0x00FFFFFF;
    return Track(std::move(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    // Null for a stale handle or one of another kind, so the check below covers those as well as
    // an empty image.
    std::shared_ptr<QImage> pixels = BitmapPixels(bitmap);
    if (!pixels || pixels->isNull())
        return nullptr;
    auto brush = std::make_unique<HBRUSH__>();
    brush->style = BS_PATTERN;
    // The brush keeps its own copy: the bitmap may change or go later.
    brush->pattern = std::make_shared<const QImage>(pixels->convertToFormat(QImage::Format_RGB32));
    return Track(std::move(brush));
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return nullptr;
    // Works on a copy, so the terminator can be forced without writing to the caller's structure.
    // A name that fills all 32 units loses its last one.
    LOGFONT asked = *logFont;
    asked.lfFaceName[LF_FACESIZE - 1] = u'\0';
    return Track(std::make_unique<HFONT__>(asked));
}

// Concurrent first callers wait for a single match. Since logFont is const, the cached font cannot
// fall out of step with it; the reference is good for as long as the font object lives.
const QFont& HFONT__::QtFont() const
{
    std::call_once(m_matched, [this] { m_font = FontFromLogFont(logFont); });
    return m_font;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    // The DWORD arguments are cut to their low byte here and below, so a flag of 256 would arrive
    // as 0.
    logFont.lfItalic = BYTE(italic);
    logFont.lfUnderline = BYTE(underline);
    logFont.lfStrikeOut = BYTE(strikeOut);
    logFont.lfCharSet = BYTE(charSet);
    logFont.lfOutPrecision = BYTE(outPrecision);
    logFont.lfClipPrecision = BYTE(clipPrecision);
    logFont.lfQuality = BYTE(quality);
    logFont.lfPitchAndFamily = BYTE(pitchAndFamily);
    WideCopy(logFont.lfFaceName, LF_FACESIZE, faceName ? faceName : u"");
    return CreateFontIndirect(&logFont);
}

namespace {

// Takes over the image and puts it behind a shared pointer, which lets BitmapPixels hand out the
// same pixels. The depth is stored separately because it can differ from the image's own: a
// monochrome bitmap is kept in 32-bit pixels but recorded as 1.
HBITMAP MakeBitmap(QImage image, WORD bitsPerPixel)
{
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<HBITMAP__>();
    bitmap->pixels = std::make_shared<QImage>(std::move(image));
    bitmap->bitsPerPixel = bitsPerPixel;
    return Track(std::move(bitmap));
}

// Limit for each side, checked before anything is allocated. At the limit a 32-bit row takes
// 131072 bytes, and a full square takes 4 GiB.
constexpr int kLargestSide = 32768;

}

// The context is ignored: the result is 32-bit whatever it is.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    // A new QImage has undefined pixels, so it is set to opaque black.
    image.fill(0xFF000000u);
    return MakeBitmap(std::move(image), 32);
}

// Accepts one plane at 32 or 1 bits a pixel and returns null for other layouts. The caller's
// buffer must hold height full rows: width * 4 bytes each at 32 bits, or rows rounded up to 16
// bits at 1 bit.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || planes != 1)
        return nullptr;
    if (bitsPerPixel == 32) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return nullptr;
        if (bits) {
            for (int y = 0; y < height; ++y)
                std::memcpy(image.scanLine(y), static_cast<const BYTE*>(bits) + size_t(y) * size_t(width) * 4,
                            size_t(width) * 4);
        } else {
            image.fill(0);
        }
        return MakeBitmap(std::move(image), 32);
    }
    if (bitsPerPixel == 1) {
        // Monochrome rows are padded to 16 bits; set bits are white.
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull())
            return nullptr;
        // A width of 16 gives 31 / 16 = 1 word, or 2 bytes; a width of 17 gives 32 / 16 = 2 words,
        // or 4 bytes.
        int rowBytes = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 shifted right
                // by 7 - 2 = 5. Without bits every pixel comes out black.
                bool set = bits && ((static_cast<const BYTE*>(bits)[size_t(y) * size_t(rowBytes) + size_t(x / 8)] >> (7 - x % 8)) & 1);
                row[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
        return MakeBitmap(std::move(image), 1);
    }
    return nullptr;
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    // Unlike CreateBitmapFromPicture, this converts the values: a channel of 255 under alpha 128
    // is stored as 128.
    QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return MakeBitmap(image.convertToFormat(format), 32);
}

HBITMAP CreateBitmapFromPicture(const QImage& picture)
{
    if (picture.isNull())
        return nullptr;
    QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // The scan stops after the first row with a pixel that is not fully opaque, so only opaque
    // pictures are read to the end.
    bool opaque = true;
    for (int y = 0; y < pixels.height() && opaque; ++y) {
        auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        opaque = std::all_of(row, row + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; });
    }
    if (opaque)
        return MakeBitmap(pixels.convertToFormat(QImage::Format_RGB32), 32);
    // The bitmaps' 32-bit format is premultiplied; the bytes go in unchanged
    // so the code reads back what the file holds. The bitmap reads them
    // where the picture keeps them (the decoded-picture cache holds the same
    // picture): a second copy of a large background costs as much again,
    // and drawing into the bitmap copies them first, as a shared image does.
    auto* kept = new QImage(pixels);
    // The image refers to the memory of kept, and the cleanup function deletes kept when the last
    // image using that memory lets go. Passing const bits makes the data read-only to Qt, so a
    // write copies it first.
    QImage stored(kept->constBits(), kept->width(), kept->height(), kept->bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied, [](void* picture) { delete static_cast<QImage*>(picture); }, kept);
    if (stored.isNull()) {
        delete kept;
        return nullptr;
    }
    return MakeBitmap(std::move(stored), 32);
}

std::shared_ptr<QImage> BitmapPixels(HBITMAP bitmap)
{
    auto* object = LiveGdiObjectAs<HBITMAP__>(bitmap, GdiKind::Bitmap);
    return object ? object->pixels : nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    // Declared outside the locked block so that the wrapper is destroyed on return, after the lock
    // is released. Pointers that FromHandle gave out for this handle end with it.
    std::unique_ptr<CGdiObject> wrapper;
    {
        // The membership test comes before the first read of the object. The region call below
        // also runs under this lock, so it must not come back to these tables.
        std::lock_guard lock(g_objectsLock);
        if (!object)
            return FALSE;
        // Region handles live in their own table; CRgn keeps its handle
        // in a CGdiObject like every other drawing object.
        if (!g_liveObjects.count(object))
            return DeleteObject(reinterpret_cast<HRGN>(object));
        if (object->stock)
            return FALSE;
        // Once erased, the handle is refused by LiveGdiObject, and a second delete no longer finds
        // it here.
        g_liveObjects.erase(object);
        auto found = g_wrappers.find(object);
        if (found != g_wrappers.end()) {
            wrapper = std::move(found->second);
            g_wrappers.erase(found);
        }
    }
    // Must come before the delete, as the contexts still refer to the object. The lock has been
    // released by now.
    if (object->everSelected)
        DeselectFromEveryContext(object);
    delete object;
    return TRUE;
}

// Returns 0 and writes nothing for a handle that is not live, a null buffer or a size smaller than
// the structure. A larger size is accepted, but only the structure is written.
int GetObject(HGDIOBJ handle, int size, LPVOID buffer)
{
    HGDIOBJ__* object = LiveGdiObject(handle);
    if (!object || !buffer)
        return 0;
    switch (object->kind) {
    case GdiKind::Bitmap: {
        if (size < int(sizeof(BITMAP)))
            return 0;
        auto* bitmap = static_cast<HBITMAP__*>(object);
        BITMAP info{};
        info.bmWidth = bitmap->pixels->width();
        info.bmHeight = bitmap->pixels->height();
        info.bmWidthBytes = LONG(bitmap->pixels->bytesPerLine());
        info.bmPlanes = 1;
        info.bmBitsPixel = bitmap->bitsPerPixel;
        // The non-const bits() first gives the image its own copy if its data is shared or
        // read-only, so writes through bmBits do not reach a cached picture.
        info.bmBits = bitmap->pixels->bits();
        std::memcpy(buffer, &info, sizeof(info));
        return int(sizeof(info));
    }
    case GdiKind::Font:
        if (size < int(sizeof(LOGFONT)))
            return 0;
        std::memcpy(buffer, &static_cast<HFONT__*>(object)->logFont, sizeof(LOGFONT));
        return int(sizeof(LOGFONT));
    case GdiKind::Pen: {
        if (size < int(sizeof(LOGPEN)))
            return 0;
        auto* pen = static_cast<HPEN__*>(object);
        // The width goes into the x member of the point; y is set to 0.
        LOGPEN info{UINT(pen->style), {pen->width, 0}, pen->colour};
        std::memcpy(buffer, &info, sizeof(info));
        return int(sizeof(info));
    }
    case GdiKind::Brush: {
        if (size < int(sizeof(LOGBRUSH)))
            return 0;
        auto* brush = static_cast<HBRUSH__*>(object);
        LOGBRUSH info{brush->style, brush->colour, ULONG_PTR(brush->hatch)};
        std::memcpy(buffer, &info, sizeof(info));
        return int(sizeof(info));
    }
    }
    return 0;
}

CGdiObject::~CGdiObject()
{
    // Wrappers from FromHandle skip this, since their handle belongs to someone else. An attached
    // stock object survives it, because the global DeleteObject refuses stock objects.
    if (m_owns)
        DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    // Refusing null turns a failed create call into FALSE for the wrapper methods. A wrapper that
    // already holds a handle must be emptied before it can take another.
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

// The caller takes over the handle and has to delete it; the destructor then finds nothing to
// release.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}

BOOL CGdiObject::CreateStockObject(int which)
{
    return Attach(GetStockObject(which));
}

// Repeated calls for a live handle return the same wrapper, which g_wrappers owns until the handle
// is deleted.
CGdiObject* WrapperOf(HGDIOBJ handle, GdiKind kind)
{
    // Has to run before the lock is taken, because LiveGdiObject locks the same mutex.
    HGDIOBJ__* object = LiveGdiObject(handle);
    if (!object || object->kind != kind)
        return nullptr;
    std::lock_guard lock(g_objectsLock);
    // Indexing adds an empty entry for a handle seen for the first time, and the switch below
    // fills it.
    std::unique_ptr<CGdiObject>& wrapper = g_wrappers[object];
    if (!wrapper) {
        // The class made must match the kind, as each FromHandle casts the result to its own class
        // without a further check.
        switch (kind) {
        case GdiKind::Pen: wrapper = std::make_unique<CPen>(); break;
        case GdiKind::Brush: wrapper = std::make_unique<CBrush>(); break;
        case GdiKind::Font: wrapper = std::make_unique<CFont>(); break;
        case GdiKind::Bitmap: wrapper = std::make_unique<CBitmap>(); break;
        }
        wrapper->m_hObject = object;
        wrapper->m_owns = false;
    }
    return wrapper.get();
}

CPen* CPen::FromHandle(HPEN pen)
{
    return static_cast<CPen*>(WrapperOf(pen, GdiKind::Pen));
}

CBrush* CBrush::FromHandle(HBRUSH brush)
{
    return static_cast<CBrush*>(WrapperOf(brush, GdiKind::Brush));
}

CFont* CFont::FromHandle(HFONT font)
{
    return static_cast<CFont*>(WrapperOf(font, GdiKind::Font));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap)
{
    return static_cast<CBitmap*>(WrapperOf(bitmap, GdiKind::Bitmap));
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    // A wrapper without a handle passes null on, which the global function refuses, so the result
    // is FALSE as for a null pointer.
    return bitmap && Attach(::CreatePatternBrush(*bitmap));
}

// Adding 360, half of 720, rounds to the nearest pixel: 110 (11 points) gives 10920 / 720 = 15,
// stored as -15. The negative sign asks for a character height and not a cell height. The context
// does not affect the size.
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*)
{
    LOGFONT logFont{};
    // Tenths of a point at 96 dots per inch, as a character height.
    logFont.lfHeight = -LONG((pointSize * 96 + 360) / 720);
    logFont.lfWeight = FW_NORMAL;
    WideCopy(logFont.lfFaceName, LF_FACESIZE, faceName ? faceName : u"");
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    // The number is cut to 16 bits and passed to the overload below in the form of a name pointer.
    return LoadBitmap(MAKEINTRESOURCE(WORD(id)));
}

BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
    return Attach(::LoadBitmap(AfxGetResourceHandle(), name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // A null dc is accepted, as the global function does not use the context.
    return Attach(::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, width, height));
}
