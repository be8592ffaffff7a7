// The table layout of a game's TableConfig.ini: the drawing style
// (TableFace, which also decides when the room starts the game client),
// where the lock is drawn, the table number's rectangle and colour, and per
// chair the name and click rectangles, read from section TABLE-<n>-CHAIR
// for the room's chair count. A `version` other than 1 in section CONFIG
// makes the layout fail.
#pragma once

#include <array>
#include <optional>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"

struct TableChairLayout {
    CRect name;
    CRect chair;
    CPoint ready;
    CPoint logo;
    int format = 0;
};

struct TableLayout {
    WORD tableFace = 1;
    CPoint lock {117, 48};
    CRect index;
    COLORREF indexColour = 0xFFFFFF;
    CPoint startButton;
    std::array<TableChairLayout, 8> chairs {};
    // Whether the per-chair keys were read (not for 100 chairs or more).
    bool hasChairs = false;
    // The offsets of the level pictures: boy, boy playing, girl, girl
    // playing; per level (0 to 20) and chair position (0 to 3).
    std::array<std::array<std::array<CPoint, 4>, 21>, 4> offsets {};
};

// Reads the layout for a room of `chairCount` chairs from the file; nothing
// when the file's version is not 1. A missing file reads as the defaults.
std::optional<TableLayout> ReadTableLayout(const CString& path, WORD chairCount);

// The resource key of a client program: the part before the first "_" at
// position 1 or later, else the name without its last four characters.
CString TableResourceKey(const CString& programName);

// The game's own TableConfig.ini in the skin folder, or the lobby's own
// Images/Room/TableConfig.ini when the game has none.
CString TableLayoutPath(const CString& skinFolder, const CString& programFolder, const CString& key);
