/*
 * Reads the title bar's height from the current look at each call and restores the window given to
 * InitSkinObject, doing nothing without one.
 */
#include "CSkinWndObject.h"

#include "CSkinAttribute.h"
#include "CWnd.h"

int CSkinWndObject::GetVerticalOffset() const
{
    return CSkinAttribute::Look().titleHeight;
}

void CSkinWndObject::RestoreWindow()
{
    if (!m_skinWindow || !m_skinWindow->GetSafeHwnd())
        return;
    if (m_skinWindow->IsIconic() || m_skinWindow->IsZoomed())
        m_skinWindow->ShowWindow(SW_RESTORE);
    m_skinWindow->Invalidate(TRUE);
    m_skinWindow->UpdateWindow();
}
