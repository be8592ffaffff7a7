#include "UserFaceRes.h"

#include <algorithm>
#include <memory>

#include <QImage>

#include "FaceGeometry.h"
#include "ProgramResources.h"

#include <dlfcn.h>

namespace {

constexpr UINT kFaceStripResource = 8000;
constexpr COLORREF kFaceKey = RGB(255, 0, 255);

// The module this code is linked into: the library when it runs as one,
// else the program itself.
HINSTANCE OwnModule()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&OwnModule), &info) && info.dli_fname) {
        // Already loaded, so this only finds it; the reference it adds is
        // given back at once and the module stays loaded while it runs.
        if (void* handle = ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD)) {
            ::dlclose(handle);
            return reinterpret_cast<HINSTANCE>(handle);
        }
    }
    return AfxGetInstanceHandle();
}

int StripWidth(HBITMAP strip)
{
    std::shared_ptr<QImage> pixels = BitmapPixels(strip);
    return pixels ? pixels->width() : 0;
}

}

void BlitWithColorKey(CDC* destination, int x, int y, int width, int height, CDC* source, int sourceX,
                      int sourceY)
{
    if (!destination || !source || width <= 0 || height <= 0)
        return;
    // The destination usually belongs to the program, whose contexts this
    // library's copy of the window layer does not know: the source's pixels
    // are handed over and the program's copy draws them.
    CBitmap* selected = source->GetCurrentBitmap();
    std::shared_ptr<QImage> pixels = selected ? BitmapPixels(static_cast<HBITMAP>(selected->GetSafeHandle())) : nullptr;
    if (!pixels)
        return;
    destination->TransparentBltPicture(x, y, width, height, *pixels, sourceX, sourceY, kFaceKey);
}

CUserFaceRes::CUserFaceRes()
    : m_faces(LoadBitmap(OwnModule(), MAKEINTRESOURCE(kFaceStripResource)))
    , m_faceCount(FaceCountOfStrip(StripWidth(m_faces)))
    , m_largeFaceExtent(kLargeFaceSize, kLargeFaceSize)
    , m_smallFaceExtent(kSmallFaceSize, kSmallFaceSize)
{
}

CUserFaceRes::~CUserFaceRes()
{
    DeleteObject(m_faces);
}

bool CUserFaceRes::IsValid()
{
    return m_validity.isSet();
}

bool CUserFaceRes::Release()
{
    if (IsValid())
        delete this;
    return true;
}

void* CUserFaceRes::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IUserFaceRes>(this, IID_IUserFaceRes, VER_IUserFaceRes_Main, iid, version);
}

WORD CUserFaceRes::CountFaces()
{
    return m_faceCount;
}

const CSize& CUserFaceRes::GetSmallFaceExtent()
{
    return m_smallFaceExtent;
}

const CSize& CUserFaceRes::GetLargeFaceExtent()
{
    return m_largeFaceExtent;
}

void CUserFaceRes::PaintStripFace(CDC* dc, int x, int y, const RECT& source)
{
    std::shared_ptr<QImage> pixels = BitmapPixels(m_faces);
    if (!dc || !pixels)
        return;
    // The strip is 32 pixels high: a large face draws the rows it has and
    // leaves the rest of its 40 x 40 place as it was.
    const int height = std::min<int>(source.bottom, pixels->height()) - source.top;
    CDC stripDC;
    stripDC.CreateCompatibleDC(dc);
    HGDIOBJ previous = stripDC.SelectObject(m_faces);
    BlitWithColorKey(dc, x, y, source.right - source.left, height, &stripDC, source.left, source.top);
    stripDC.SelectObject(previous);
}

void CUserFaceRes::PaintSmallFace(CDC* dc, int x, int y, WORD face)
{
    PaintStripFace(dc, x, y, SmallFaceSource(face, m_faceCount));
}

void CUserFaceRes::PaintLargeFace(CDC* dc, int x, int y, WORD face)
{
    PaintStripFace(dc, x, y, LargeFaceSource(face, m_faceCount));
}

void CUserFaceRes::PaintFaceFile(CDC* dc, int x, int y, const WCHAR* path, int cell)
{
    if (!dc || !path)
        return;
    m_faceFile.SetLoadInfo(path, true);
    if (m_faceFile.IsNull())
        return;
    const RECT source = FaceFileSource(cell, SIZE{m_faceFile.GetWidth(), m_faceFile.GetHeight()});
    // A cell beyond the picture's right edge draws only what the picture has.
    const int width = std::min<int>(source.right, m_faceFile.GetWidth()) - source.left;
    const int height = source.bottom - source.top;
    if (width <= 0 || height <= 0)
        return;
    // The area is copied out as it is, then keyed like a built-in face.
    CDC cellDC;
    cellDC.CreateCompatibleDC(dc);
    CBitmap cellPixels;
    cellPixels.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* previous = cellDC.SelectObject(&cellPixels);
    m_faceFile.BitBlt(&cellDC, 0, 0, width, height, source.left, source.top);
    BlitWithColorKey(dc, x, y, width, height, &cellDC, 0, 0);
    cellDC.SelectObject(previous);
}
