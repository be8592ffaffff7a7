// CGlobalAttemper: the lobby's global services that need no window: the
// request to download a game client or the lobby's installer. (The wait
// window it also owns belongs to the window layer.)
#pragma once

#include "WinTypes.h"

class CGlobal;
class CGlobalUnits;

class CGlobalAttemper {
public:
    // The units give the program folder, the configured download address
    // and the download service; the common services give the web base
    // address.
    CGlobalAttemper(CGlobalUnits& units, const CGlobal& commonServices);
    virtual ~CGlobalAttemper() = default;

    // Always true; see RequestClientDownload in ClientDownload.h.
    bool RequestClientDownload(const WCHAR* displayName, WORD kindId, WORD flag);

private:
    CGlobalUnits& m_units;
    const CGlobal& m_commonServices;
};
