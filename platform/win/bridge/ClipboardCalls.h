// The desktop clipboard, reached as the code reaches it: open it for a
// window, empty it (which makes that window its owner), hand it a movable
// global memory block of Unicode text, close it. The text goes to the
// desktop clipboard (QClipboard) when SetClipboardData takes it; the block
// then belongs to the clipboard and is freed, so the caller must not free or
// use it any more.
//
// As on the platform the code was written for, a clipboard opened without a
// window loses its owner when emptied, and SetClipboardData then fails.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

constexpr UINT CF_UNICODETEXT = 13;

// FALSE while the clipboard is open.
BOOL OpenClipboard(HWND owner);
// FALSE when the clipboard is not open.
BOOL EmptyClipboard();
// Takes Unicode text (up to its terminator, or the whole block when it has
// none) from a block made with GlobalAlloc; gives the block's handle, or
// null when the clipboard is not open, has no owner, the format is another
// or the handle is not a block (which then stays the caller's).
HANDLE SetClipboardData(UINT format, HANDLE data);
// FALSE when the clipboard is not open.
BOOL CloseClipboard();
