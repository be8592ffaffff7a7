/*
 * Runs the skin re-tint on the bitmap's locked pixels. Because the lock is for reading and
 * writing, GDI+ carries the changes back on unlocking, converting them if the bitmap has another
 * format.
 */
#include "ImageColorAdjustBitmap.h"

#include "ImageColorAdjust.h"

void AdjustBitmapColor(Gdiplus::Bitmap& bitmap, int hueShift, int saturation, int lightness)
{
    Gdiplus::BitmapData locked;
    Gdiplus::Rect area(0, 0, INT(bitmap.GetWidth()), INT(bitmap.GetHeight()));
    if (bitmap.LockBits(&area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                        Gdiplus::PixelFormat32bppARGB, &locked) != Gdiplus::Ok)
        return;
    PixelBuffer buffer;
    buffer.pixels = static_cast<BYTE*>(locked.Scan0);
    buffer.width = INT(locked.Width);
    buffer.height = INT(locked.Height);
    buffer.stride = locked.Stride;
    AdjustImageColor(buffer, hueShift, saturation, lightness);
    bitmap.UnlockBits(&locked);
}
