// GDI+ images over 32-bit QImages: Image (from a picture file) and Bitmap
// (also from a program resource, from an HBITMAP, or a new one), with
// clones in another pixel format and locked pixels.
//
// The pixels are held as 32-bit ARGB (QImage::Format_ARGB32, whose memory
// is the 32bppARGB layout), whatever the image's pixel format; a 24-bit or
// 32-bit RGB image keeps every alpha byte at 255, also after its locked
// pixels were written. A call that fails records its status, which
// GetLastStatus returns once (the next call gives Ok again), as on the
// platform.
#pragma once

#include <QImage>

#include "GdiplusTypes.h"

namespace Gdiplus {

class Image {
public:
    // A picture file (BMP, PNG, JPG); on failure an empty image whose last
    // status is FileNotFound or UnknownImageFormat.
    explicit Image(const WCHAR* file, BOOL useEmbeddedColourManagement = FALSE);
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromFile(const WCHAR* file, BOOL useEmbeddedColourManagement = FALSE);

    UINT GetWidth() const { return UINT(m_pixels.width()); }
    UINT GetHeight() const { return UINT(m_pixels.height()); }
    Gdiplus::PixelFormat GetPixelFormat() const { return m_format; }
    Status GetLastStatus() const;
    virtual Image* Clone() const;

    // For drawing (Graphics): the pixels, and whether they are locked.
    const QImage& Pixels() const { return m_pixels; }
    bool IsLocked() const { return m_locked; }
    // The pixels premultiplied, as drawing blends them. A picture's pixels
    // never change, so they are premultiplied at its first draw and kept: a
    // table draws its pictures at every frame of an animation.
    virtual QImage PremultipliedPixels() const;

protected:
    Image() = default;
    Image(QImage pixels, Gdiplus::PixelFormat format);
    Status Record(Status status) const;
    void LoadFile(const WCHAR* file);

    QImage m_pixels;
    Gdiplus::PixelFormat m_format = PixelFormat32bppARGB;
    bool m_locked = false;
    mutable Status m_lastStatus = Ok;

private:
    mutable QImage m_premultiplied;
};

class Bitmap : public Image {
public:
    explicit Bitmap(const WCHAR* file, BOOL useEmbeddedColourManagement = FALSE);
    // A new bitmap, transparent black (opaque black for RGB formats).
    Bitmap(INT width, INT height, Gdiplus::PixelFormat format = PixelFormat32bppARGB);
    // A copy of the bitmap's pixels as 32bppRGB; the palette takes no part.
    Bitmap(HBITMAP bitmap, void* palette);

    static Bitmap* FromFile(const WCHAR* file, BOOL useEmbeddedColourManagement = FALSE);
    // A bitmap resource of a module (ProgramResources.h).
    static Bitmap* FromResource(HINSTANCE instance, const WCHAR* name);
    static Bitmap* FromHBITMAP(HBITMAP bitmap, void* palette);

    // A copy of an area in a pixel format (24bppRGB, 32bppRGB, 32bppARGB);
    // null, with the status recorded here, when the area is not inside the
    // bitmap or the format is not one of these.
    Bitmap* Clone(const Rect& area, Gdiplus::PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, Gdiplus::PixelFormat format) const;
    Bitmap* Clone(const RectF& area, Gdiplus::PixelFormat format) const;
    Image* Clone() const override;

    // Locks an area (the whole bitmap for null) as 32bppARGB for reading
    // and/or writing; `data` then addresses the bitmap's own pixels. One
    // lock at a time; other formats are refused.
    Status LockBits(const Rect* area, UINT flags, Gdiplus::PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
    // A bitmap's pixels can be written through LockBits, and a bitmap is
    // drawn at a window's paint, not at every frame: premultiplied at each
    // draw rather than kept beside the pixels.
    QImage PremultipliedPixels() const override;

private:
    Bitmap(QImage pixels, Gdiplus::PixelFormat format) : Image(std::move(pixels), format) {}

    QRect m_lockedArea;
    UINT m_lockFlags = 0;
    void* m_lockedScan0 = nullptr;
};

}
