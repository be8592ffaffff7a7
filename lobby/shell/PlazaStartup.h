// The lobby's start-up steps that need no window, the two switches of
// section System of jolvogame.ini that start-up reads, and the notice that
// tells the separate flash-game platform program when the lobby starts and
// ends.
#pragma once

#include <array>
#include <cstddef>

#include "CString.h"
#include "WinTypes.h"

class CGlobalOption;
class CGlobalUnits;

// The application's registry key: options and last logon choices live there.
inline constexpr WCHAR kPlazaRegistryKey[] = u"JolvoGamesCenter";

// Seeds the random generator with the tick count, sets the registry key,
// loads the options and initialises the global units. On failure the text
// holds the one start-up message the lobby shows before it ends.
bool RunPlazaStartup(CGlobalOption& options, CGlobalUnits& units, CString& failureText);

// FLASH_PLATFORM of section System in the folder's jolvogame.ini; a missing
// key counts as on (1).
int ReadFlashPlatformSwitch(const CString& programFolder);
// SHOW_LOGON_FIRST of section System: when true the frame starts hidden.
bool ReadShowLogonFirst(const CString& programFolder);

// The copy-data record sent to the window titled "sparkplay": the code in
// the data word and 72 zero bytes.
enum class FlashPlatformNoticeCode : DWORD { LobbyStarted = 4, LobbyEnding = 5 };
constexpr std::size_t kFlashPlatformNoticeSize = 72;

struct FlashPlatformNotice {
    DWORD dataWord = 0;
    std::array<BYTE, kFlashPlatformNoticeSize> data{};
};

FlashPlatformNotice MakeFlashPlatformNotice(FlashPlatformNoticeCode code);

// The title of the flash-game platform's window that receives the notice.
inline constexpr WCHAR kFlashPlatformWindowTitle[] = u"sparkplay";
