// The built-in face images, as the lobby sees them: counts and sizes of the
// faces built into the support library, and drawing of those faces or of a
// face picture file with magenta as the transparent colour. Created by
// CreateUserFaceRes of Lobbykit.
#pragma once

#include "GameBase.h"
#include "Geometry.h"
#include "WinTypes.h"

class CDC;

// {D9C22BD3-986B-4513-835D-52B413207634}
inline constexpr GUID IID_IUserFaceRes = {0xD9C22BD3, 0x986B, 0x4513, {0x83, 0x5D, 0x52, 0xB4, 0x13, 0x20, 0x76, 0x34}};
constexpr BYTE VER_IUserFaceRes_Main = 1;
// The version the lobby asks for.
constexpr DWORD VER_IUserFaceRes = 0x01010100;

class IUserFaceRes : public IGameBase {
public:
    virtual WORD CountFaces() = 0;
    virtual const CSize& GetSmallFaceExtent() = 0;
    virtual const CSize& GetLargeFaceExtent() = 0;
    // A face number at or above the face count draws face 0.
    virtual void PaintSmallFace(CDC* dc, int x, int y, WORD face) = 0;
    virtual void PaintLargeFace(CDC* dc, int x, int y, WORD face) = 0;
    // Draws the whole picture file for a negative cell, else the 40-pixel
    // wide column of that cell; a file that does not load draws nothing.
    virtual void PaintFaceFile(CDC* dc, int x, int y, const WCHAR* path, int cell) = 0;

protected:
    virtual ~IUserFaceRes() = default;
};
