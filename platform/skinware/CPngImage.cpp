/*
 * Loads a picture from a file or resource and draws it through its decoded surface. The shorter
 * DrawImage forms fill in the missing sizes and end in the longest one, which chooses between a
 * plain copy and a blend.
 */
#include "CPngImage.h"

#include "DeferredPicture.h"
#include "ProgramResources.h"

// Defined here because the unique_ptr needs the complete DeferredPicture, which the header only
// declares.
CPngImage::CPngImage() = default;
CPngImage::~CPngImage() = default;

bool CPngImage::LoadImage(LPCTSTR path)
{
    // A failed load also drops the picture held before.
    m_picture = path && *path ? DeferredPicture::FromFile(path) : nullptr;
    return m_picture != nullptr;
}

bool CPngImage::LoadImage(HINSTANCE instance, LPCTSTR resourceName)
{
    m_picture = resourceName ? DeferredPicture::FromImage(LoadResourcePicture(instance, resourceName)) : nullptr;
    return m_picture != nullptr;
}

void CPngImage::DestroyImage()
{
    m_picture.reset();
}

bool CPngImage::IsNull() const
{
    return !m_picture || m_picture->IsNull();
}

int CPngImage::GetWidth() const
{
    return m_picture ? m_picture->Width() : 0;
}

int CPngImage::GetHeight() const
{
    return m_picture ? m_picture->Height() : 0;
}

BOOL CPngImage::DrawImage(CDC* dc, int x, int y) const
{
    // IsNull comes first, as the sizes are read through the pointer.
    return !IsNull() && DrawImage(dc, x, y, m_picture->Width(), m_picture->Height(), 0, 0);
}

BOOL CPngImage::DrawImage(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) const
{
    return DrawImage(dc, x, y, width, height, sourceX, sourceY, width, height);
}

BOOL CPngImage::DrawImage(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                          int sourceHeight) const
{
    // The surface can be missing even when a picture is held, so it has its own check.
    const PictureSurface* surface = m_picture ? m_picture->Surface() : nullptr;
    if (!surface)
        return FALSE;
    if (!surface->HasAlpha()) {
        return surface->DrawFrom(dc, [&](CDC& source) {
            return dc->StretchBlt(x, y, width, height, &source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
        });
    }
    // A constant alpha of 255 leaves the blending to each pixel's own alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return surface->DrawFrom(
        dc,
        [&](CDC& source) {
            return dc->AlphaBlend(x, y, width, height, &source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
        },
        true);
}
