// CGlobalAttemper: the lobby's global services: the wait window that tells
// the player what a connection is doing, and the request to download a game
// client or the lobby's installer.
#pragma once

#include "DlgStatus.h"
#include "WinTypes.h"
#include "WindowHandle.h"

class CGlobal;
class CGlobalUnits;

class CGlobalAttemper {
public:
    // The units give the program folder, the configured download address
    // and the download service; the common services give the web base
    // address.
    CGlobalAttemper(CGlobalUnits& units, const CGlobal& commonServices);
    // Destroys the wait window when it is still up.
    virtual ~CGlobalAttemper() = default;
    CGlobalAttemper(const CGlobalAttemper&) = delete;
    CGlobalAttemper& operator=(const CGlobalAttemper&) = delete;

    // Shows the wait window with `text` on behalf of `owner`, which gets the
    // cancel command; one window serves every owner in turn. Always true.
    bool ShowWaitWindow(LPCTSTR text, HWND owner);
    // Takes the wait window down when it was shown for `owner`, or whoever
    // it was shown for when `owner` is null.
    void CloseWaitWindow(HWND owner);
    const CDlgStatus& GetWaitWindow() const { return m_DlgStatus; }

    // Always true; see RequestClientDownload in ClientDownload.h.
    bool RequestClientDownload(const WCHAR* displayName, WORD kindId, WORD flag);

private:
    CGlobalUnits& m_units;
    const CGlobal& m_commonServices;
    CDlgStatus m_DlgStatus;
};
