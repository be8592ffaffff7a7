// The rules behind the server tree's clicks that need no window: which
// kinds open in the plaza page's pop-up, the address of a web or flash
// game, and how an installed client program's version compares with the
// one the server list asks for.
#pragma once

#include "CString.h"
#include "WinTypes.h"

struct tagListKindRecord;

// Game types with a meaning of their own in the tree.
constexpr WORD kLocalGameType = 6;
constexpr WORD kWebGameType = 7;
constexpr WORD kFlashGameType = 8;

// Web and flash kinds 60001 to 60009 open in the plaza page's pop-up, every
// other kind in the plaza's web pane.
constexpr bool IsPopUpGameKind(WORD kindId)
{
    return kindId >= 60001 && kindId <= 60009;
}

// The longest game address the frame opens.
constexpr int kFlashGameAddressLimit = 255;

// The game address from `format` (FLASH_GAMEURL of jolvogame.ini, or the web
// base address), which may take the kind id (%ld), the user id (%ld) and
// the pass token (%s), in this order, or only the first of them or none. A
// format whose placeholders ask for anything else is used as written. At
// most 255 characters.
CString FormatFlashGameAddress(const CString& format, WORD kindId, DWORD userId, const WCHAR* passToken);

enum class ClientVersionVerdict {
    Current,           // all four parts agree
    RevisionDiffers,   // only the revision differs: the old client may go on
    Outdated,          // major, minor or build differ: the client cannot be used
};

// The record's four version bytes against the program file's version
// (major << 16 | minor, build << 16 | revision), each part compared as one
// byte.
ClientVersionVerdict ClientVersionVerdictOf(const tagListKindRecord& kind, DWORD versionHigh, DWORD versionLow);
