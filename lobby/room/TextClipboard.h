// Puts a text on the clipboard as Unicode text, in a movable, zero-filled
// block of its length and terminator. False, with the clipboard closed,
// when it cannot be opened or emptied or the block not had.
#pragma once

#include <string_view>

#include "WindowHandle.h"

bool CopyTextToClipboard(HWND owner, std::u16string_view text);
