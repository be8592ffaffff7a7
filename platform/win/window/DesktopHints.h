// What a top-level window tells the desktop's window manager beside what Qt
// tells it itself: an owned window keeps out of the taskbar (as the
// platform gives an owned window no button of its own), and every window
// states the smallest size its WM_GETMINMAXINFO allows, so no window
// manager makes it smaller. An owned window offers the window manager only
// what its styles give (_MOTIF_WM_HINTS functions: moving and closing, and
// sizing, minimising and maximising only with the sizing border and the
// boxes), and one without a sizing border has its size fixed (min = max in
// WM_NORMAL_HINTS); a window shown by a modal run says it is modal
// (_NET_WM_STATE_MODAL). Set before the window is mapped. A window
// without a caption text has none on the desktop either: Qt would name it
// after the program.
#pragma once

#include <QSize>

#include "WindowState.h"

namespace DesktopHints {

// Called each time a top-level window is about to be shown.
void BeforeShow(WindowState& state);

// Called before the layer gives a top-level window a new size: a window of
// fixed size is fixed at that size.
void BeforeResize(WindowState& state, const QSize& size);

// Called after the window's flags went to its native window again (Qt then
// writes its own _MOTIF_WM_HINTS).
void AfterFlagsChange(WindowState& state);

// Hands the activation the user just gave a window that a modal dialog
// holds on to that dialog. It is asked of the window manager as the user's
// own request (a pager's, source 2, at the current time): the program's
// ordinary request would carry an earlier time than the activation it
// follows, and mutter and kwin refuse it then, leaving the held window
// active and the dialog grey.
void PassActivation(WindowState& state);

// Gives the top-level window's widget the window's caption text.
void ShowTitle(WindowState& state);

}
