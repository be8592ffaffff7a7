// CFaceLoad: the small user-photo loader, a hidden window of template 315
// titled "FaceLoadDlg": <id>S.BMP from .../<id>/Small.bmp.
#pragma once

#include "PhotoLoaderWindow.h"

constexpr UINT kFaceLoadTemplate = 315;
inline constexpr WCHAR kFaceLoadTitle[] = u"FaceLoadDlg";

class CFaceLoad : public CPhotoLoaderWindow {
public:
    explicit CFaceLoad(CWnd* parent)
        : CPhotoLoaderWindow(kFaceLoadTemplate, kFaceLoadTitle, parent, u"S", u"Small.bmp")
    {
    }
};
