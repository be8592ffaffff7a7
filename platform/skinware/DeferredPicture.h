// A picture as the skinned widgets hold it: its size is known once it is
// named (a file's header), its pixels are decoded and made ready for
// drawing (PictureSurface) only when it is first drawn. A window's
// constructor names many pictures that its first paint never draws (an
// action animation, a score board, hidden buttons); they cost it a read of
// their files and nothing more. A picture whose pixels then turn out bad
// becomes null: it draws nothing and has no size from then on, never a
// part of a picture. Used on the thread of the window that holds it.
#pragma once

#include <memory>
#include <optional>

#include <QImage>

#include "CString.h"
#include "PictureLoader.h"
#include "PictureSurface.h"

class DeferredPicture {
public:
    // A picture file; null when it does not read (PictureFile::Read).
    static std::unique_ptr<DeferredPicture> FromFile(const CString& path);
    // A picture decoded already (a program resource); null when it is null.
    static std::unique_ptr<DeferredPicture> FromImage(QImage picture);

    DeferredPicture(const DeferredPicture&) = delete;
    DeferredPicture& operator=(const DeferredPicture&) = delete;

    // The pixels were asked for and did not decode.
    bool IsNull() const { return m_failed; }
    int Width() const { return m_failed ? 0 : m_width; }
    int Height() const { return m_failed ? 0 : m_height; }

    // The picture ready for drawing, decoded now when it was not yet; null
    // when its pixels do not decode.
    const PictureSurface* Surface() const;

private:
    DeferredPicture(int width, int height) : m_width(width), m_height(height) {}

    int m_width;
    int m_height;
    // Until the first draw: the file read, or the decoded picture.
    mutable std::optional<PictureFile> m_file;
    mutable QImage m_image;
    mutable std::unique_ptr<PictureSurface> m_surface;
    mutable bool m_failed = false;
};
