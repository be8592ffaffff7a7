/*
 * Keeps a composed picture in a memory context, rebuilding the bitmap when the size changes and
 * the content when the key changes, then copies it out.
 */
#include "KeptPicture.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

}

bool KeptPicture::Draw(CDC* dc, int x, int y, int width, int height, const std::u16string& shown,
                       const std::function<void(CDC&)>& compose)
{
    if (!dc || width <= 0 || height <= 0)
        return false;
    if (!m_dc.GetSafeHdc() || m_width != width || m_height != height) {
        CBitmap bitmap;
        if (!m_dc.GetSafeHdc() && !m_dc.CreateCompatibleDC(dc))
            return false;
        if (!bitmap.CreateCompatibleBitmap(dc, width, height))
            return false;
        // Selecting the new bitmap releases the old one from m_dc; this has to precede
        // DeleteObject, since a selected bitmap must not be deleted.
        m_dc.SelectObject(&bitmap);
        m_bitmap.DeleteObject();
        m_bitmap.Attach(bitmap.Detach());
        m_width = width;
        m_height = height;
        m_composed = false;
    }
    if (!m_composed || m_shown != shown) {
        m_dc.FillSolidRect(0, 0, width, height, kKey);
        compose(m_dc);
        m_shown = shown;
        m_composed = true;
    }
    return dc->TransparentBlt(x, y, width, height, &m_dc, 0, 0, width, height, kKey);
}
