// The three picture buttons of the shared side dialogs (confirm 100, cancel
// 101, close 102), made at run time from the game's skin folder: confirm in
// the bottom left corner, cancel in the bottom right, both 10 pixels in
// from the edges, close in the top right corner.
#pragma once

#include "CSkinButton.h"
#include "CString.h"

struct DialogButtons {
    CSkinButton ok;
    CSkinButton cancel;
    CSkinButton close;

    // `skinFolder` ends with its separator.
    void Create(CWnd* dialog, const CString& skinFolder);
};

// The game's skin folder of the key, with its separator.
CString GameSkinFolder(const WCHAR* skinKey);
