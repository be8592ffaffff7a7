// The command line with which the frame starts a game-process entry of the
// server list: the program, then the user's token, the kind and the
// frame's window.
#pragma once

#include <optional>

#include "CString.h"
#include "WinTypes.h"

// "<program> /UserToken:<user id>#<account>#<pass token> /KindID:<kind id>
// /WndPlaza:<frame window>", the numbers in decimal. The program name,
// account and token come from the logon server; nothing is given when the
// program name reaches outside the program folder or when one of the three
// texts holds a blank or a quote, which would make the line start another
// program or split into other arguments than these.
std::optional<CString> BuildGameProcessCommandLine(const WCHAR* programFile, DWORD userId, const WCHAR* account,
                                                   const WCHAR* passToken, WORD kindId, DWORD frameWindow);
