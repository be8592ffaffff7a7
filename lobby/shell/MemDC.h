// CMemDC: an off-screen drawing surface over a rectangle of a target device
// context. Everything drawn into it lands in a bitmap of the rectangle's
// size, in the target's coordinates, and is copied back to the target in one
// piece when the object goes away, so a control that paints in several
// layers (channel, thumb, focus frame) never shows a half-drawn state.
#pragma once

#include "CDC.h"
#include "GdiObjects.h"
#include "Geometry.h"

class CMemDC : public CDC {
public:
    // `rect` null means the target's clip box. With `copyBackground` the
    // surface starts with the target's pixels of the rectangle (for drawing
    // with transparent parts); otherwise it starts filled with the target's
    // background colour.
    explicit CMemDC(CDC* target, const RECT* rect = nullptr, bool copyBackground = false);
    ~CMemDC() override;

    const CRect& Rect() const { return m_rect; }

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CDC* m_target;
    CRect m_rect;
};
