#include "PhotoLoaderWindow.h"

#include "DialogTemplate.h"
#include "WindowStyles.h"

CPhotoLoaderWindow::CPhotoLoaderWindow(UINT templateId, const WCHAR* title, CWnd* parent)
    : CDialog(templateId, parent), m_templateId(templateId), m_parent(parent)
{
    // A second loader of the same kind finds its template registered and
    // keeps it.
    RegisterDialogTemplate(templateId, DialogTemplate{.style = WS_POPUP | WS_CAPTION | DS_SETFONT,
                                                      .width = 120,
                                                      .height = 40,
                                                      .caption = title,
                                                      .faceName = u"宋体",
                                                      .pointSize = 9,
                                                      .items = {}});
}

CPhotoLoaderWindow::~CPhotoLoaderWindow() = default;

BOOL CPhotoLoaderWindow::CreateHidden()
{
    if (!Create(m_templateId, m_parent))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}
