// The program and skin folders as the lobby forms them from its program
// file's path.
#pragma once

#include "CString.h"

// The folder of a program file, with its trailing separator: everything up
// to and including the last `\` or `/` ("C:\games\jolvogame.exe" gives
// "C:\games\", "/opt/hall/jolvogame" gives "/opt/hall/"). A path without a
// separator gives an empty folder.
CString ProgramFolderOf(const CString& programFile);

// "%s\Skin" with the program folder; the separator shows twice when the
// folder ends in one, which the layer's paths accept.
CString SkinFolderOf(const CString& programFolder);
