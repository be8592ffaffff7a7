// The plain message box: a layer dialog made from a template built for the
// text and the buttons the type asks for, run modally, so that it is driven
// by messages like every dialog and timers, sockets and posted messages keep
// flowing while it is open. Icons are accepted in the type and not drawn.
// Called on a worker thread, the box opens on the user-interface thread and
// the worker waits for the answer.
#pragma once

#include "CString.h"
#include "DialogConstants.h"
#include "WindowHandle.h"

// IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY or IDIGNORE; 0 when the box
// could not be shown. A null caption shows "错误". The owner (its top-level
// window) is disabled while the box is open; a null owner disables nothing.
// Escape and the close box answer IDCANCEL when the box has a cancel
// button, the one button's id when it has only one, and nothing otherwise.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// The box owned by the main window, captioned with the program's name.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
