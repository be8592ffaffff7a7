// Command numbers of the logon-server protocol. Every message is addressed
// by a main and a sub command; the socket hands them to its sink as one
// 32-bit word with the main command in the low half.
#pragma once

#include "WinTypes.h"

namespace logon {

// Main command 1: logon and registration.
constexpr WORD kMainLogon = 1;
constexpr WORD kSubLogonByAccount = 1;
constexpr WORD kSubLogonByUserId = 2;
constexpr WORD kSubRegister = 3;
constexpr WORD kSubLogonGranted = 100;
constexpr WORD kSubLogonRefused = 101;
constexpr WORD kSubLogonFinished = 102;

// Main command 2: the server list.
constexpr WORD kMainServerList = 2;
constexpr WORD kSubListTypes = 100;
constexpr WORD kSubListKinds = 101;
constexpr WORD kSubListStations = 102;
constexpr WORD kSubListServers = 103;
constexpr WORD kSubListFinished = 104;
constexpr WORD kSubListConfig = 105;
constexpr WORD kSubListProcesses = 106;

// Main command 3: the version check.
constexpr WORD kMainVersion = 3;
constexpr WORD kSubVersionNotice = 100;

} // namespace logon
