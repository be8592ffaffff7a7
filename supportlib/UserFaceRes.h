// CUserFaceRes: the face service. Counts and sizes the faces of the
// library's face strip; drawing waits for the window layer's device
// context and bitmaps.
#pragma once

#include "IUserFaceRes.h"
#include "ValidityMark.h"

class CUserFaceRes final : public IUserFaceRes {
public:
    CUserFaceRes();
    ~CUserFaceRes() override = default;

    bool IsValid() override;
    bool Release() override;
    void* QueryInterface(REFGUID iid, DWORD version) override;

    WORD CountFaces() override;
    const CSize& GetSmallFaceExtent() override;
    const CSize& GetLargeFaceExtent() override;
    void PaintSmallFace(CDC* dc, int x, int y, WORD face) override;
    void PaintLargeFace(CDC* dc, int x, int y, WORD face) override;
    void PaintFaceFile(CDC* dc, int x, int y, const WCHAR* path, int cell) override;

private:
    ValidityMark m_validity;
    WORD m_faceCount;
    CSize m_largeFaceExtent;
    CSize m_smallFaceExtent;
};
