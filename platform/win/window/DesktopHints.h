// What a top-level window tells the desktop's window manager beside what Qt
// tells it itself: an owned window keeps out of the taskbar (as the
// platform gives an owned window no button of its own), and every window
// states the smallest size its WM_GETMINMAXINFO allows, so no window
// manager makes it smaller. Set before the window is mapped. A window
// without a caption text has none on the desktop either: Qt would name it
// after the program.
#pragma once

#include "WindowState.h"

namespace DesktopHints {

// Called each time a top-level window is about to be shown.
void BeforeShow(WindowState& state);

// Gives the top-level window's widget the window's caption text.
void ShowTitle(WindowState& state);

}
