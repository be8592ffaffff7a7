/*
 * Keeps one memory bitmap and the string it was last composed for; a matching size and string skip
 * straight to the transparent copy.
 */
#include "KeyedLayer.h"

namespace carwheel {

namespace {

// Any pixel that compose paints in exactly this colour turns transparent.
constexpr COLORREF kKey = RGB(255, 0, 255);

}

bool KeyedLayer::Draw(CDC* dc, int x, int y, int width, int height, const std::u16string& shown,
                      const std::function<void(CDC&)>& compose)
{
    if (!dc || width <= 0 || height <= 0)
        return false;
    if (!m_surface || m_surface->width != width || m_surface->height != height) {
        auto surface = std::make_unique<Surface>();
        if (!surface->dc.CreateCompatibleDC(dc) || !surface->bitmap.CreateCompatibleBitmap(dc, width, height))
            return false;
        surface->dc.SelectObject(&surface->bitmap);
        surface->width = width;
        surface->height = height;
        // The old surface is replaced only after both creations succeed, so a failure leaves the
        // previous layer and its string intact.
        m_surface = std::move(surface);
        m_shown.clear();
    } else if (m_shown == shown) {
        return dc->TransparentBlt(x, y, width, height, &m_surface->dc, 0, 0, width, height, kKey);
    }
    m_surface->dc.FillSolidRect(0, 0, width, height, kKey);
    compose(m_surface->dc);
    m_shown = shown;
    return dc->TransparentBlt(x, y, width, height, &m_surface->dc, 0, 0, width, height, kKey);
}

} // namespace carwheel
