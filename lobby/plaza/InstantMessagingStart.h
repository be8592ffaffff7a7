// The instant-messaging program that the friends system uses lives in the
// program folder's IM folder. After every logon the lobby leaves the user's
// name where the program reads it and starts the program when it is there.
// Its window (class kInstantMessagingWindowClass, title
// kInstantMessagingWindowTitle) means it runs already.
#pragma once

#include <optional>

#include "CString.h"

inline constexpr WCHAR kInstantMessagingWindowClass[] = u"Miranda";
inline constexpr WCHAR kInstantMessagingWindowTitle[] = u"好友系统";

// Writes the name to key "username" of section "login" in
// "<program folder>IM/login.ini"; false when the file cannot be written.
bool WriteInstantMessagingLogin(const CString& programFolder, const CString& userName);

// The full path of "<program folder>IM/miranda.exe" when it is a regular
// file that, with every link followed, still lies inside the program
// folder; nothing otherwise.
std::optional<CString> FindInstantMessagingProgram(const CString& programFolder);
