/*
 * Holds a picture's size from the start and turns its source, a read file or a decoded image, into
 * a drawing surface at the first call of Surface.
 */
#include "DeferredPicture.h"

std::unique_ptr<DeferredPicture> DeferredPicture::FromFile(const CString& path)
{
    std::optional<PictureFile> file = PictureFile::Read(path);
    if (!file)
        return nullptr;
    std::unique_ptr<DeferredPicture> picture(new DeferredPicture(file->Width(), file->Height()));
    picture->m_file = std::move(file);
    return picture;
}

std::unique_ptr<DeferredPicture> DeferredPicture::FromImage(QImage image)
{
    if (image.isNull())
        return nullptr;
    std::unique_ptr<DeferredPicture> picture(new DeferredPicture(image.width(), image.height()));
    picture->m_image = std::move(image);
    return picture;
}

const PictureSurface* DeferredPicture::Surface() const
{
    if (m_surface || m_failed)
        return m_surface.get();
    const QImage pixels = m_file ? m_file->Decode() : m_image;
    // The source is dropped whether or not a surface comes of it, so m_failed is final and later
    // calls return null at once.
    m_file.reset();
    m_image = QImage();
    m_surface = PictureSurface::From(pixels);
    m_failed = m_surface == nullptr;
    return m_surface.get();
}
