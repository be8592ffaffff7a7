// CFaceDownLoadL: the large user-photo loader, a hidden window of template
// 316 titled "FACEDOWNLOAD": <id>L.BMP from .../<id>/Big.bmp.
#pragma once

#include "PhotoLoaderWindow.h"

constexpr UINT kFaceDownLoadTemplate = 316;
inline constexpr WCHAR kFaceDownLoadTitle[] = u"FACEDOWNLOAD";

class CFaceDownLoadL : public CPhotoLoaderWindow {
public:
    explicit CFaceDownLoadL(CWnd* parent)
        : CPhotoLoaderWindow(kFaceDownLoadTemplate, kFaceDownLoadTitle, parent, u"L", u"Big.bmp")
    {
    }
};
