// CUserFaceRes: the face service. Counts, sizes and draws the faces of the
// library's face strip (bitmap 8000 of the module the service lives in) and
// draws face picture files, all with magenta as the transparent colour.
#pragma once

#include "CSkinImage.h"
#include "GdiObjects.h"
#include "IUserFaceRes.h"
#include "ValidityMark.h"

class CUserFaceRes final : public IUserFaceRes {
public:
    CUserFaceRes();
    ~CUserFaceRes() override;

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
    void PaintStripFace(CDC* dc, int x, int y, const RECT& source);

    ValidityMark m_validity;
    // The strip, which large and small faces are both drawn from (they only
    // read it); null when the module holds no strip, and then no built-in
    // face draws.
    HBITMAP m_faces = nullptr;
    CSkinImage m_faceFile;
    WORD m_faceCount;
    CSize m_largeFaceExtent;
    CSize m_smallFaceExtent;
};

// Copies the w x h area at (sourceX, sourceY) of `source` to (x, y) of
// `destination`, leaving the destination's pixels where the source is
// magenta.
void BlitWithColorKey(CDC* destination, int x, int y, int width, int height, CDC* source, int sourceX,
                      int sourceY);
