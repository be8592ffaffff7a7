/*
 * Holds the name of a picture and loads it on demand. SetLoadInfo only records a Source; Picture
 * loads it at first need and Surface goes on to decoded pixels, while m_failed stops repeated
 * tries at a bad one. Sizes and draws end in ReleaseUnheld, which drops the picture unless
 * keepLoaded or a hold keeps it. The shorter draw overloads fill in the whole picture and pass on
 * to the longer ones.
 */
#include "CSkinImage.h"

#include <optional>

#include "DeferredPicture.h"
#include "ProgramResources.h"

struct CSkinImage::Source {
    CString path;                  // a file, when not empty
    UINT resourceId = 0;           // else a bitmap resource of `instance`
    HINSTANCE instance = nullptr;

    // SetLoadInfo sets either a path or a nonzero id and leaves the other at its default, so a
    // file never equals a resource.
    bool operator==(const Source& other) const
    {
        return path == other.path && resourceId == other.resourceId && instance == other.instance;
    }

    std::unique_ptr<DeferredPicture> Load() const
    {
        if (!path.IsEmpty())
            return DeferredPicture::FromFile(path);
        return DeferredPicture::FromImage(LoadResourcePicture(instance, MAKEINTRESOURCE(WORD(resourceId))));
    }
};

CSkinImage::CSkinImage() = default;
CSkinImage::~CSkinImage() = default;

// True means the name was accepted, not that the picture loads. Holds are left as they are, so a
// handle taken under the old name keeps the new picture once that is loaded.
bool CSkinImage::Name(std::unique_ptr<Source> source, bool keepLoaded)
{
    if (m_source && *m_source == *source) {
        // A picture that failed may have arrived since (a face file that
        // was being downloaded), so naming it again tries it again.
        m_failed = false;
        m_keepLoaded = keepLoaded;
        // Naming the same picture with keepLoaded now false may leave it with nothing to keep it,
        // so it is let go here.
        ReleaseUnheld();
        return true;
    }
    m_source = std::move(source);
    m_picture.reset();
    m_failed = false;
    m_keepLoaded = keepLoaded;
    return true;
}

bool CSkinImage::SetLoadInfo(LPCTSTR path, bool keepLoaded)
{
    // A bad name also forgets the earlier picture, unlike CSkinButton::SetButtonImage, which keeps
    // it.
    if (!path || !*path) {
        RemoveLoadInfo();
        return false;
    }
    auto source = std::make_unique<Source>();
    source->path = path;
    return Name(std::move(source), keepLoaded);
}

bool CSkinImage::SetLoadInfo(UINT resourceId, HINSTANCE instance, bool keepLoaded)
{
    // Ids have 16 bits here; a larger one would be cut by WORD in Load and name another resource.
    if (resourceId == 0 || resourceId > 0xFFFF) {
        RemoveLoadInfo();
        return false;
    }
    auto source = std::make_unique<Source>();
    source->resourceId = resourceId;
    source->instance = instance;
    return Name(std::move(source), keepLoaded);
}

// m_holds is not reset, because handles still out will each call UnlockResource later.
void CSkinImage::RemoveLoadInfo()
{
    m_source.reset();
    m_picture.reset();
    m_failed = false;
}

// The pointer is good only until the picture is released or renamed, so callers finish with it
// before ReleaseUnheld.
const DeferredPicture* CSkinImage::Picture()
{
    if (!m_picture && m_source && !m_failed) {
        m_picture = m_source->Load();
        m_failed = m_picture == nullptr;
    }
    return m_picture.get();
}

const PictureSurface* CSkinImage::Surface()
{
    const DeferredPicture* picture = Picture();
    const PictureSurface* surface = picture ? picture->Surface() : nullptr;
    // The header was readable but the pixels were not. Dropping the picture and marking it failed
    // makes IsNull and the sizes agree with the failed draw until the picture is named again.
    if (picture && !surface) {
        m_picture.reset();
        m_failed = true;
    }
    return surface;
}

void CSkinImage::ReleaseUnheld()
{
    if (!m_keepLoaded && m_holds == 0)
        m_picture.reset();
}

bool CSkinImage::LockResource()
{
    // The hold counts even when loading fails, so each call needs its UnlockResource whatever it
    // returned.
    ++m_holds;
    return Picture() != nullptr;
}

void CSkinImage::UnlockResource()
{
    // An unlock too many is ignored, so the count cannot go below zero and spoil later holds.
    // After two locks and one unlock the picture still stays.
    if (m_holds > 0)
        --m_holds;
    ReleaseUnheld();
}

bool CSkinImage::IsNull()
{
    bool null = Picture() == nullptr;
    ReleaseUnheld();
    return null;
}

// Without keepLoaded or a hold, asking for width, then height, then drawing loads the picture
// three times; a hold around them makes it one.
int CSkinImage::GetWidth()
{
    const DeferredPicture* picture = Picture();
    int width = picture ? picture->Width() : 0;
    ReleaseUnheld();
    return width;
}

int CSkinImage::GetHeight()
{
    const DeferredPicture* picture = Picture();
    int height = picture ? picture->Height() : 0;
    ReleaseUnheld();
    return height;
}

BOOL CSkinImage::AlphaDrawImage(CDC* dc, int x, int y, COLORREF key)
{
    const DeferredPicture* picture = Picture();
    if (!picture)
        return FALSE;
    // The picture loaded for its size is still there when the longer overload asks for it, and
    // that overload releases it. On the early return there is nothing to release.
    return AlphaDrawImage(dc, x, y, picture->Width(), picture->Height(), 0, 0, key);
}

BOOL CSkinImage::AlphaDrawImage(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                COLORREF key)
{
    // Source and target have the same size, so nothing is scaled; only pixels of the key colour
    // are left out.
    return TransparentBlt(dc, x, y, width, height, sourceX, sourceY, width, height, key);
}

BOOL CSkinImage::BitBlt(CDC* dc, int x, int y, DWORD rop)
{
    const DeferredPicture* picture = Picture();
    if (!picture)
        return FALSE;
    return BitBlt(dc, x, y, picture->Width(), picture->Height(), 0, 0, rop);
}

BOOL CSkinImage::BitBlt(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, DWORD rop)
{
    const PictureSurface* picture = Surface();
    BOOL drawn = picture && picture->DrawFrom(dc, [&](CDC& source) {
        return dc->BitBlt(x, y, width, height, &source, sourceX, sourceY, rop);
    });
    // The release comes after DrawFrom has returned, since the surface being drawn belongs to the
    // picture that may go here.
    ReleaseUnheld();
    return drawn;
}

BOOL CSkinImage::StretchBlt(CDC* dc, int x, int y, int width, int height, DWORD rop)
{
    const DeferredPicture* picture = Picture();
    if (!picture)
        return FALSE;
    return StretchBlt(dc, x, y, width, height, 0, 0, picture->Width(), picture->Height(), rop);
}

BOOL CSkinImage::StretchBlt(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight, DWORD rop)
{
    const PictureSurface* picture = Surface();
    BOOL drawn = picture && picture->DrawFrom(dc, [&](CDC& source) {
        return dc->StretchBlt(x, y, width, height, &source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    });
    ReleaseUnheld();
    return drawn;
}

BOOL CSkinImage::TransparentBlt(CDC* dc, int x, int y, int width, int height, COLORREF key)
{
    const DeferredPicture* picture = Picture();
    if (!picture)
        return FALSE;
    return TransparentBlt(dc, x, y, width, height, 0, 0, picture->Width(), picture->Height(), key);
}

BOOL CSkinImage::TransparentBlt(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight, COLORREF key)
{
    const PictureSurface* picture = Surface();
    BOOL drawn = picture && picture->DrawFrom(dc, [&](CDC& source) {
        return dc->TransparentBlt(x, y, width, height, &source, sourceX, sourceY, sourceWidth, sourceHeight, key);
    });
    ReleaseUnheld();
    return drawn;
}
