// Mouse cursors: the standard shapes by their resource ids, and SetCursor,
// which shows a cursor over the window the mouse is in.
#pragma once

#include <QCursor>

#include "GdiHandles.h"

struct HCURSOR__ {
    QCursor cursor;
};

// The ids of the standard cursors (LoadCursor(nullptr, IDC_ARROW)).
inline const WCHAR* const IDC_ARROW = reinterpret_cast<const WCHAR*>(32512);
inline const WCHAR* const IDC_IBEAM = reinterpret_cast<const WCHAR*>(32513);
inline const WCHAR* const IDC_WAIT = reinterpret_cast<const WCHAR*>(32514);
inline const WCHAR* const IDC_CROSS = reinterpret_cast<const WCHAR*>(32515);
inline const WCHAR* const IDC_UPARROW = reinterpret_cast<const WCHAR*>(32516);
inline const WCHAR* const IDC_SIZENWSE = reinterpret_cast<const WCHAR*>(32642);
inline const WCHAR* const IDC_SIZENESW = reinterpret_cast<const WCHAR*>(32643);
inline const WCHAR* const IDC_SIZEWE = reinterpret_cast<const WCHAR*>(32644);
inline const WCHAR* const IDC_SIZENS = reinterpret_cast<const WCHAR*>(32645);
inline const WCHAR* const IDC_SIZEALL = reinterpret_cast<const WCHAR*>(32646);
inline const WCHAR* const IDC_NO = reinterpret_cast<const WCHAR*>(32648);
inline const WCHAR* const IDC_HAND = reinterpret_cast<const WCHAR*>(32649);

// A standard cursor for a null `instance`; otherwise a cursor resource of
// that module (ProgramResources.h).
HCURSOR LoadCursor(HINSTANCE instance, const WCHAR* id);
// Shows `cursor` over the window under the mouse; the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
