/*
 * Loads, copies, converts and locks pixel buffers, each kept as a 32-bit ARGB QImage beside a
 * separate pixel-format tag. Constructors cannot return a status, so they leave an empty image and
 * a recorded failure that the caller must fetch with GetLastStatus. Whatever enters under a tag
 * without alpha passes through an opaque fill, and so does an area unlocked after writing. A lock
 * hands out a pointer into the buffer itself, so copying and a second lock are refused until
 * UnlockBits succeeds. The factory and clone functions return objects made with new, which the
 * caller must delete.
 */
#include "GdiplusImage.h"

#include <cmath>
#include <cstring>

#include "GdiObjects.h"
#include "PictureLoader.h"
#include "ProgramResources.h"

namespace Gdiplus {

namespace {

bool IsSupportedFormat(PixelFormat format)
{
    return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB;
}

bool HasAlpha(PixelFormat format)
{
    return format == PixelFormat32bppARGB;
}

// Formats without alpha keep every pixel opaque.
void MakeOpaque(QImage& pixels, const QRect& area)
{
    // QRect's bottom and right are the last row and column inside the area, hence <=. An empty
    // image has bottom -1, so the loop does not run.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// The pixel format a loaded picture gets: with alpha when any pixel is not
// opaque, otherwise 24-bit RGB.
PixelFormat FormatOfPicture(const QImage& picture)
{
    // Rows are read as QRgb words, so the picture must already be in Format_ARGB32. One pixel with
    // alpha 254 is enough to keep the alpha format.
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 255)
                return PixelFormat32bppARGB;
        }
    }
    return PixelFormat24bppRGB;
}

Status StatusOf(PictureError error)
{
    // Any error but a missing file, such as truncated or oversized data, is reported as an unknown
    // format.
    return error == PictureError::Missing ? FileNotFound : UnknownImageFormat;
}

}

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput*, void*)
{
    if (!token)
        return InvalidParameter;
    // Tokens count up from 1, so no start-up hands out 0 until the counter wraps.
    static ULONG_PTR next = 0;
    *token = ++next;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR)
{
}

Image::Image(const WCHAR* file, BOOL)
{
    LoadFile(file);
}

Image::Image(QImage pixels, PixelFormat format) : m_pixels(std::move(pixels)), m_format(format)
{
    // The conversion has to come first, because MakeOpaque writes the rows as 32-bit words. A null
    // image stays null through both steps.
    if (m_pixels.format() != QImage::Format_ARGB32)
        m_pixels = m_pixels.convertToFormat(QImage::Format_ARGB32);
    if (!HasAlpha(m_format))
        MakeOpaque(m_pixels, m_pixels.rect());
}

void Image::LoadFile(const WCHAR* file)
{
    if (!file) {
        m_lastStatus = InvalidParameter;
        return;
    }
    PictureError error = PictureError::None;
    QImage picture = LoadPictureFile(CString(file), &error);
    // On failure the pixels stay null and the format keeps its default, so width and height read
    // as 0.
    if (picture.isNull()) {
        m_lastStatus = StatusOf(error);
        return;
    }
    m_pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // The format is judged on the converted pixels, since the scan expects 32-bit ARGB words.
    m_format = FormatOfPicture(m_pixels);
}

Image* Image::FromFile(const WCHAR* file, BOOL useEmbeddedColourManagement)
{
    return new Image(file, useEmbeddedColourManagement);
}

Status Image::GetLastStatus() const
{
    // Reading clears the status, which is why the field is mutable and this method can be const.
    Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

Status Image::Record(Status status) const
{
    // Success does not erase an earlier failure: it stays until GetLastStatus collects it.
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

QImage Image::PremultipliedPixels() const
{
    // The copy is made once and not refreshed, so code that changes m_pixels after the first call
    // must also reset m_premultiplied.
    if (m_premultiplied.isNull() && !m_pixels.isNull())
        m_premultiplied = m_pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return m_premultiplied;
}

Image* Image::Clone() const
{
    if (m_locked) {
        Record(WrongState);
        return nullptr;
    }
    // The deep copy gives the clone a buffer of its own.
    return new Image(m_pixels.copy(), m_format);
}

Bitmap::Bitmap(const WCHAR* file, BOOL)
{
    LoadFile(file);
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide || !IsSupportedFormat(format)) {
        m_lastStatus = InvalidParameter;
        return;
    }
    m_pixels = QImage(width, height, QImage::Format_ARGB32);
    if (m_pixels.isNull()) {
        m_lastStatus = OutOfMemory;
        return;
    }
    // A new QImage holds uninitialised memory, so every pixel must be set here.
    m_pixels.fill(HasAlpha(format) ? 0u : 0xFF000000u);
    m_format = format;
}

Bitmap::Bitmap(HBITMAP bitmap, void*)
{
    std::shared_ptr<QImage> pixels = BitmapPixels(bitmap);
    if (!pixels || pixels->isNull()) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // The bitmap's 32-bit words as they are stored; the alpha byte takes no
    // part in a 32bppRGB bitmap.
    m_pixels = QImage(pixels->size(), QImage::Format_ARGB32);
    if (m_pixels.isNull()) {
        m_lastStatus = OutOfMemory;
        return;
    }
    // Copied row by row because the two images may differ in bytes per row.
    for (int y = 0; y < pixels->height(); ++y)
        std::memcpy(m_pixels.scanLine(y), pixels->constScanLine(y), size_t(pixels->width()) * 4);
    m_format = PixelFormat32bppRGB;
    MakeOpaque(m_pixels, m_pixels.rect());
}

Bitmap* Bitmap::FromFile(const WCHAR* file, BOOL useEmbeddedColourManagement)
{
    return new Bitmap(file, useEmbeddedColourManagement);
}

Bitmap* Bitmap::FromResource(HINSTANCE instance, const WCHAR* name)
{
    QImage picture = LoadResourcePicture(instance, name);
    if (picture.isNull()) {
        // A failed load still yields an object, not null, so callers must test its status.
        auto* empty = new Bitmap(QImage(), PixelFormat32bppARGB);
        empty->m_lastStatus = InvalidParameter;
        return empty;
    }
    PixelFormat format = FormatOfPicture(picture.convertToFormat(QImage::Format_ARGB32));
    return new Bitmap(std::move(picture), format);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, void* palette)
{
    return new Bitmap(bitmap, palette);
}

Bitmap* Bitmap::Clone(const Rect& area, PixelFormat format) const
{
    QRect wanted(area.X, area.Y, area.Width, area.Height);
    // Bad arguments are tested before the lock, so a locked bitmap asked for an outside area
    // records InvalidParameter, not WrongState.
    if (m_pixels.isNull() || area.Width <= 0 || area.Height <= 0 || !m_pixels.rect().contains(wanted) ||
        !IsSupportedFormat(format)) {
        Record(InvalidParameter);
        return nullptr;
    }
    if (m_locked) {
        Record(WrongState);
        return nullptr;
    }
    return new Bitmap(m_pixels.copy(wanted), format);
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) const
{
    return Clone(Rect(x, y, width, height), format);
}

Bitmap* Bitmap::Clone(const RectF& area, PixelFormat format) const
{
    // Each value is rounded on its own, halves away from zero. On a bitmap 10 wide, X 0.5 and
    // Width 9.5 become 1 and 10, which reaches past the edge and is refused.
    return Clone(Rect(INT(std::lround(area.X)), INT(std::lround(area.Y)), INT(std::lround(area.Width)),
                      INT(std::lround(area.Height))),
                 format);
}

QImage Bitmap::PremultipliedPixels() const
{
    return m_pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Image* Bitmap::Clone() const
{
    // An empty bitmap gives a 0 by 0 area, so this returns null with InvalidParameter, where
    // Image::Clone would return an empty image.
    return Clone(Rect(0, 0, INT(GetWidth()), INT(GetHeight())), m_format);
}

Status Bitmap::LockBits(const Rect* area, UINT flags, PixelFormat format, BitmapData* data)
{
    if (!data || format != PixelFormat32bppARGB || !(flags & (ImageLockModeRead | ImageLockModeWrite)) ||
        m_pixels.isNull())
        return Record(InvalidParameter);
    QRect wanted = area ? QRect(area->X, area->Y, area->Width, area->Height) : m_pixels.rect();
    if (wanted.width() <= 0 || wanted.height() <= 0 || !m_pixels.rect().contains(wanted))
        return Record(InvalidParameter);
    if (m_locked)
        return Record(WrongState);
    m_locked = true;
    m_lockedArea = wanted;
    m_lockFlags = flags;
    // The non-const scanLine detaches shared pixel data first, so the pointer addresses this
    // bitmap's own buffer. An area starting at column 2 begins 8 bytes into its row.
    m_lockedScan0 = m_pixels.scanLine(wanted.top()) + size_t(wanted.left()) * 4;
    data->Width = UINT(wanted.width());
    data->Height = UINT(wanted.height());
    // The step is that of the whole bitmap, not of the area: locking 3 columns of a bitmap 10 wide
    // still gives 40 bytes.
    data->Stride = INT(m_pixels.bytesPerLine());
    data->PixelFormat = PixelFormat32bppARGB;
    data->Scan0 = m_lockedScan0;
    data->Reserved = 0;
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    if (!m_locked)
        return Record(WrongState);
    // The pointer from LockBits identifies the lock. A mismatch leaves the bitmap locked, so the
    // caller can try again with the right record.
    if (!data || data->Scan0 != m_lockedScan0)
        return Record(InvalidParameter);
    // Whatever was written, a format without alpha stays opaque.
    if ((m_lockFlags & ImageLockModeWrite) && !HasAlpha(m_format))
        MakeOpaque(m_pixels, m_lockedArea);
    m_locked = false;
    m_lockedScan0 = nullptr;
    return Ok;
}

}
