/*
 * Fills a memory bitmap with one colour and blends it over a rectangle, keeping bitmap and colour
 * between calls.
 */
#include "BoardTint.h"

#include <algorithm>
#include <cmath>

bool BoardTint::Tint(CDC* dc, const CRect& rect, COLORREF colour, float opacity)
{
    if (!dc || colour == 0xFFFFFFFF || rect.IsRectEmpty())
        return false;
    if (std::fabs(opacity) <= 1e-6f)
        return true;
    const CSize size(rect.Width(), rect.Height());
    if (!m_source.GetSafeHdc() || m_size != size) {
        CBitmap bitmap;
        if (!m_source.GetSafeHdc() && !m_source.CreateCompatibleDC(dc))
            return false;
        if (!bitmap.CreateCompatibleBitmap(dc, size.cx, size.cy))
            return false;
        // Selecting the new bitmap frees the old one from the context, so it can then be deleted.
        m_source.SelectObject(&bitmap);
        m_bitmap.DeleteObject();
        m_bitmap.Attach(bitmap.Detach());
        m_size = size;
        // The new bitmap is still unfilled; forgetting the colour forces the fill below.
        m_colour = 0xFFFFFFFF;
    }
    if (m_colour != colour) {
        m_source.FillSolidRect(0, 0, size.cx, size.cy, colour);
        m_colour = colour;
    }
    const float clamped = std::min(1.0f, std::fabs(opacity));
    // Opacity 0.5 gives 127.5 + 0.5, alpha 128; the sign is ignored.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(clamped * 255.0f + 0.5f), 0};
    return dc->AlphaBlend(rect.left, rect.top, size.cx, size.cy, &m_source, 0, 0, size.cx, size.cy, blend);
}
