// The device context behind an HDC: the 32-bit image it draws into (a
// window's surface or a bitmap selected into a memory DC), its clip and
// origin, and its drawing state with copies of the selected objects, so
// that deleting a selected object never leaves the context pointing at
// freed memory. Only the layer's own files use this header.
#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>

#include "DrawingConstants.h"
#include "GdiObjects.h"
#include "WindowHandle.h"

class CDC;

struct DcState {
    COLORREF textColour = 0;
    COLORREF bkColour = 0x00FFFFFF;
    int bkMode = OPAQUE;
    UINT textAlign = TA_TOP | TA_LEFT;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    QPoint origin;            // device position of logical (0, 0)
    bool clipped = false;
    QRegion clip;             // device coordinates, when clipped
    QPoint currentPos;        // logical
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HPEN__ penValue;
    HBRUSH__ brushValue;
    LOGFONT fontLog{};
    QFont qtFont;
};

struct HDC__ {
    HDC__();
    ~HDC__();

    std::shared_ptr<QImage> surface;
    HWND window = nullptr;      // the window whose surface this is
    bool memory = false;
    bool paint = false;         // made by BeginPaint
    bool hasBaseClip = false;
    QRegion baseClip;           // a paint context's update region, device coordinates
    DcState state;
    std::vector<DcState> saved;
    std::unique_ptr<CDC> wrapper;

    // The region drawing may touch, in device coordinates. Asked by every
    // drawing call before it touches the pixels, so a window's context
    // first copies in the parent pixels its window is owed.
    QRegion EffectiveClip() const;
    // The same without that copy.
    QRegion ClipRegion() const;
    // Copies in the parent pixels the context's window is owed, before the
    // context's pixels are read as a copy's source.
    void SettleParentPixels() const;
    // A copy or a solid fill is about to write every pixel of `written`
    // (device coordinates), whatever it held: the window is owed none there.
    void ForgiveParentPixels(const QRegion& written) const;
    void ForgiveParentPixels(const QRect& written) const;
    // Runs `write` over each part of the clip within `reach` (device
    // coordinates) for a copy or a solid fill that overwrites every pixel
    // of it, after forgiving the parent pixels owed there. One part costs
    // no region arithmetic.
    template <typename Write> void OverwriteClipped(const QRect& reach, Write write) const
    {
        const QRegion clip = ClipRegion();
        if (clip.rectCount() == 1) {
            const QRect part = clip.boundingRect() & reach;
            if (part.isEmpty())
                return;
            ForgiveParentPixels(part);
            write(part);
            return;
        }
        const QRegion written = clip & QRegion(reach);
        ForgiveParentPixels(written);
        for (const QRect& part : written)
            write(part);
    }
    QRect Bounds() const { return surface ? surface->rect() : QRect(); }

private:
    // The last effective clip and what it was made from. Every drawing call
    // asks for the clip, which changes only when the surface's size, the
    // paint region or the clip does; the regions are kept as shared copies,
    // so an unchanged one compares equal at once and a changed one (even
    // changed in place) compares by value.
    struct ClipMemo {
        bool valid = false;
        QSize size;
        bool hasBaseClip = false;
        QRegion baseClip;
        bool clipped = false;
        QRegion clip;
        QRegion effective;
    };
    mutable ClipMemo m_clipMemo;
};

// Converts between the code's colours (0x00BBGGRR) and Qt's pixels.
inline QRgb PixelOf(COLORREF colour)
{
    return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

inline COLORREF ColourOf(QRgb pixel)
{
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

// Makes a device context on a window surface or on a memory bitmap.
HDC MakeWindowDC(HWND window, std::shared_ptr<QImage> surface, const QRegion* paintRegion);
HDC MakeMemoryDC();
void DestroyDC(HDC dc);
bool IsLiveDC(HDC dc);
// A drawing object is being deleted: every live context that has it
// selected, now or in a state SaveDC kept, holds no handle of that kind
// from then on (the copy it draws with stays), so that no later
// SelectObject or RestoreDC hands back or selects a deleted object, even
// when a new object comes to have the same address.
void DeselectFromEveryContext(HGDIOBJ object);
