// The phone verification's decisions, apart from its threads and dialog:
// after every successful logon the lobby asks the service (CALLCHEK_URL of
// section System of jolvogame.ini; empty means no verification) whether the
// account must confirm itself; when it must, the dialog asks for four
// characters of a code sent to the phone, at positions drawn at random, and
// the service checks them. A player who does not confirm loses the lobby
// (exit code kPhoneCheckExitCode); every other outcome lets the logon stand.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "CString.h"
#include "IniFile.h"
#include "WinTypes.h"

#include "PhoneCheckRequests.h"

constexpr int kPhoneCheckExitCode = 4;

CString ReadPhoneServiceAddress(const CINIFile& lobbyIni);

// Draws the positions with the program's random numbers: the table of
// positions 1 to 13, 17 to 29, 33 to 40 and six zeros, shuffled by taking
// for k = 40 down to 1 the entry at random() mod k of the first k and
// moving the k-th into its place; the positions are the drawn values
// number 2, 8, 16 and 22. A drawn 0 means no code can be asked for.
PhoneCodePositions DrawPhoneCodePositions(const std::function<int()>& random);
PhoneCodePositions DrawPhoneCodePositions();
bool AllPositionsDrawn(const PhoneCodePositions& positions);

// The dialog's line: which characters to type, or, with a position 0, that
// the code could not be had and OK draws again.
CString PhoneCodePrompt(const PhoneCodePositions& positions);

// What OK does: draw new positions (a position is 0), ask for the code (the
// trimmed text is empty), or send the check with the trimmed code.
struct PhoneOkAction {
    enum class Kind { DrawAgain, AskForCode, SendCheck } kind = Kind::DrawAgain;
    CString code;
};
PhoneOkAction DecidePhoneOk(const PhoneCodePositions& positions, const CString& typedCode);
inline constexpr WCHAR kPhoneAskForCodeText[] = u"请输入手机验证码!";

// One POST to the service: the body of a 2xx answer, nothing on failure.
using PhonePost = std::function<std::optional<std::string>(const CString& address, std::string_view body,
                                                           std::string_view contentType)>;

// The query after a logon, with its reply files in `folder`: true only when
// the service answers "0", so the dialog must be shown. No request when the
// service address is empty; any failure gives false.
bool PhoneQueryNeedsCode(const std::filesystem::path& folder, const CString& serviceAddress,
                         std::u16string_view account, const PhonePost& post);

// The check of a typed code: confirmed on "0" (the dialog ends with OK);
// otherwise the message box text, empty when nothing is shown.
struct PhoneCheckOutcome {
    bool confirmed = false;
    CString message;
};
PhoneCheckOutcome RunPhoneCodeCheck(const std::filesystem::path& folder, const CString& serviceAddress,
                                    std::u16string_view account, const PhoneCodePositions& positions,
                                    std::u16string_view code, const PhonePost& post);
