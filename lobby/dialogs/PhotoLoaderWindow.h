// What the two user-photo loaders share for now: a hidden pop-up window
// made from the loader's template, titled so that other windows find it and
// send it their photo requests. The plaza page makes both once, at start.
#pragma once

#include <string>

#include "CDialog.h"

class CPhotoLoaderWindow : public CDialog {
public:
    // Binds the template (registered here under `templateId` with `title`
    // as its caption) to `parent`; the window is made with CreateHidden.
    CPhotoLoaderWindow(UINT templateId, const WCHAR* title, CWnd* parent);
    ~CPhotoLoaderWindow() override;

    // Makes the window from the template with the parent given at
    // construction and keeps it hidden. False when no window was made.
    BOOL CreateHidden();

private:
    UINT m_templateId;
    CWnd* m_parent;
};
