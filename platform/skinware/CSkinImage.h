// CSkinImage: a skin picture (BMP, PNG or JPG) named by a file or a bitmap
// resource, loaded when it is first needed and drawn through a device
// context whole or in part, opaque, with a colour key, or stretched.
//
// What the programs call:
//   SetLoadInfo(path, keepLoaded) / SetLoadInfo(resource id, instance, keepLoaded)
//   IsNull(), GetWidth(), GetHeight()
//   AlphaDrawImage(dc, x, y, key) and AlphaDrawImage(dc, x, y, w, h, srcX, srcY, key):
//       colour-keyed copy of the whole picture or of a part
//   BitBlt(dc, x, y) and BitBlt(dc, x, y, w, h, srcX, srcY): opaque copy
//   StretchBlt(dc, x, y, w, h) (and with a source part): opaque stretched copy
//   TransparentBlt(dc, x, y, w, h, key) (and with a source part): keyed
//       stretched copy, scaled nearest-neighbour so no fringe appears
//   CImageHandle (CImageHandle.h) keeps the picture loaded while it lives.
//
// With keepLoaded the picture stays in memory from its first use until new
// load information is given or the image goes. Without it the picture is
// held only while a CImageHandle holds it; a draw without a handle loads
// the picture for that draw alone. A use that needs only the size (IsNull,
// GetWidth, GetHeight, a handle) reads the file and its header; the pixels
// are decoded at the first draw (DeferredPicture). A missing or unreadable
// picture makes IsNull true and every draw a no-op returning false; so does
// one whose pixels turn out bad at that draw, from then on.
#pragma once

#include <memory>

#include "CDC.h"
#include "CString.h"
#include "WinTypes.h"

class DeferredPicture;
class PictureSurface;

class CSkinImage {
public:
    CSkinImage();
    ~CSkinImage();
    CSkinImage(const CSkinImage&) = delete;
    CSkinImage& operator=(const CSkinImage&) = delete;

    // Names the picture. Naming the picture it already names keeps what is
    // loaded, so a caller may name it before every draw; a picture that did
    // not load is tried again.
    bool SetLoadInfo(LPCTSTR path, bool keepLoaded);
    bool SetLoadInfo(UINT resourceId, HINSTANCE instance, bool keepLoaded);
    // Forgets the picture and its name.
    void RemoveLoadInfo();

    bool IsNull();
    int GetWidth();
    int GetHeight();

    BOOL AlphaDrawImage(CDC* dc, int x, int y, COLORREF key);
    BOOL AlphaDrawImage(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, COLORREF key);
    BOOL BitBlt(CDC* dc, int x, int y, DWORD rop = SRCCOPY);
    BOOL BitBlt(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, DWORD rop = SRCCOPY);
    BOOL StretchBlt(CDC* dc, int x, int y, int width, int height, DWORD rop = SRCCOPY);
    BOOL StretchBlt(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop = SRCCOPY);
    BOOL TransparentBlt(CDC* dc, int x, int y, int width, int height, COLORREF key);
    BOOL TransparentBlt(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight, COLORREF key);

    // The handle's hold on the picture (CImageHandle); true when it loaded.
    bool LockResource();
    void UnlockResource();

private:
    struct Source;
    // The named picture, read when needed; null when it cannot load.
    const DeferredPicture* Picture();
    // The picture ready for drawing, decoded when needed; null when it
    // cannot load or its pixels do not decode.
    const PictureSurface* Surface();
    // Drops a picture that nothing keeps loaded after a draw.
    void ReleaseUnheld();
    bool Name(std::unique_ptr<Source> source, bool keepLoaded);

    std::unique_ptr<Source> m_source;
    std::unique_ptr<DeferredPicture> m_picture;
    bool m_keepLoaded = false;
    bool m_failed = false;   // the named picture did not load; not retried until named again
    int m_holds = 0;
};
