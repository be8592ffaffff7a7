// CPngImage: a PNG picture with alpha, named from a file or a program
// resource and drawn alpha-blended over what is already there. Loading
// reads the file and its header; the pixels are decoded at the first draw
// (DeferredPicture), so a picture that is loaded but not yet drawn costs
// little. A file whose pixels turn out bad at that draw leaves no picture
// (IsNull true, no size) from then on.
//
// What the programs call:
//   LoadImage(path), LoadImage(instance, resource name), DestroyImage()
//   IsNull(), GetWidth(), GetHeight()
//   DrawImage(dc, x, y): the whole picture
//   DrawImage(dc, x, y, w, h, srcX, srcY): a part of the same size
//   DrawImage(dc, x, y, w, h, srcX, srcY, srcW, srcH): a part, stretched
// A picture without alpha draws as an opaque copy.
#pragma once

#include <memory>

#include "CDC.h"
#include "CString.h"
#include "WinTypes.h"

class DeferredPicture;

class CPngImage {
public:
    CPngImage();
    ~CPngImage();
    CPngImage(const CPngImage&) = delete;
    CPngImage& operator=(const CPngImage&) = delete;

    // Replaces the picture; false (and no picture) when it does not load:
    // the file is missing, of a kind not read, or its header or data unsound.
    bool LoadImage(LPCTSTR path);
    bool LoadImage(HINSTANCE instance, LPCTSTR resourceName);
    void DestroyImage();

    bool IsNull() const;
    int GetWidth() const;
    int GetHeight() const;

    BOOL DrawImage(CDC* dc, int x, int y) const;
    BOOL DrawImage(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) const;
    BOOL DrawImage(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight) const;

private:
    std::unique_ptr<DeferredPicture> m_picture;
};
