/*
 * Passes wait-window and download requests on to the status window and the download function. The
 * folder and addresses are read from the units and common services on each request, so both
 * referenced objects must outlive this one.
 */
#include "GlobalAttemper.h"

#include "ClientDownload.h"
#include "GlobalUnits.h"

#include "Global.h"

CGlobalAttemper::CGlobalAttemper(CGlobalUnits& units, const CGlobal& commonServices)
    : m_units(units), m_commonServices(commonServices)
{
}

bool CGlobalAttemper::RequestClientDownload(const WCHAR* displayName, WORD kindId, WORD flag)
{
    const ClientDownloadPlace place{m_units.GetProgramFolder(), m_units.GetDownloadAddress(),
                                    m_commonServices.GetWebBaseAddress()};
    return ::RequestClientDownload(m_units.GetDownLoadService(), place, displayName, kindId, flag);
}

bool CGlobalAttemper::ShowWaitWindow(LPCTSTR text, HWND owner)
{
    return m_DlgStatus.ShowText(text, owner);
}

void CGlobalAttemper::CloseWaitWindow(HWND owner)
{
    m_DlgStatus.HideForOwner(owner);
}
