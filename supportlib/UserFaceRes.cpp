#include "UserFaceRes.h"

#include "FaceGeometry.h"

CUserFaceRes::CUserFaceRes()
    // FIXME: count from the width of bitmap 8000 once the window layer loads
    // the library's bitmaps; the strip is built 1600 pixels wide.
    : m_faceCount(FaceCountOfStrip(kFaceStripWidth))
    , m_largeFaceExtent(kLargeFaceSize, kLargeFaceSize)
    , m_smallFaceExtent(kSmallFaceSize, kSmallFaceSize)
{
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

// FIXME: the three drawing operations need the window layer's device
// context, bitmaps and colour-keyed copy; they will copy the areas that
// FaceGeometry.h gives, with magenta as the transparent colour. Until then
// they draw nothing.
void CUserFaceRes::PaintSmallFace(CDC*, int, int, WORD)
{
}

void CUserFaceRes::PaintLargeFace(CDC*, int, int, WORD)
{
}

void CUserFaceRes::PaintFaceFile(CDC*, int, int, const WCHAR*, int)
{
}
