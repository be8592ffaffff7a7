// CFaceLoad: the small user-photo loader, a hidden window of template 315
// titled "FaceLoadDlg".
#pragma once

#include "PhotoLoaderWindow.h"

constexpr UINT kFaceLoadTemplate = 315;
inline constexpr WCHAR kFaceLoadTitle[] = u"FaceLoadDlg";

class CFaceLoad : public CPhotoLoaderWindow {
public:
    explicit CFaceLoad(CWnd* parent) : CPhotoLoaderWindow(kFaceLoadTemplate, kFaceLoadTitle, parent) {}
};
