// The game clients' text lookups. Every text a betting client shows comes
// from images\gameclienttext.ini in the program folder, section = the game
// kind id, key = a short name of the message, with the built-in text as the
// default; the window title's first part comes from the lobby's client
// texts (Images\PlatformClient.ini, section CLIENT_SIDE). Nothing is cached:
// an operator's change shows at the next call.
#pragma once

#include "CString.h"

CString GetGameText(int kindId, const WCHAR* key, const WCHAR* builtInText);
CString GetClientText(const WCHAR* key, const WCHAR* builtInText);
