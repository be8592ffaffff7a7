// The web-token logon: a web page starts the lobby with a token on its
// command line ("A-B"), the lobby asks a check address whether the token is
// good, and on success logs on by account with the account the answer names
// and a placeholder password that the logon server accepts for it. These
// are the steps that need no window; the logon dialog runs them and fills
// its boxes from the outcome.
//
// The check address is a format text from the lobby's INI file with two
// text places ("%s") for A and B. A and B come from outside, so each is
// percent-encoded before it is put in and can never change the address's
// structure; the format itself is used only when its placeholders are
// exactly two texts (a literal "%" in it is written "%%").
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "CString.h"
#include "IniFile.h"
#include "WinTypes.h"

struct WebToken {
    CString partA; // the text before the first "-"
    CString partB; // the text after it, further hyphens included
};

// Nothing when the command line holds no "-".
std::optional<WebToken> SplitWebToken(std::u16string_view commandLine);

// The value percent-encoded for an address: every byte of its UTF-8 form
// except the letters, digits and "-", "_", ".", "~" becomes "%XX".
CString UrlEncodeComponent(std::u16string_view value);

// The longest check address the lobby asks.
constexpr int kMaxTokenCheckAddressLength = 511;

// The check address, or nothing when the format does not hold exactly two
// text places or the result is longer than kMaxTokenCheckAddressLength.
std::optional<CString> BuildTokenCheckAddress(std::u16string_view addressFormat, const WebToken& token);

// The check's answer "code,rest"; without a "," the code is empty and the
// rest is the whole answer. Only code "8" accepts the token, and its rest
// is then the account name.
struct WebTokenAnswer {
    CString code;
    CString rest;
    bool IsAccepted() const { return code == u"8"; }
};
WebTokenAnswer SplitWebTokenAnswer(std::u16string_view answer);

// The frame's web address with the token's part B, and after an accepted
// check with the account, appended as "&tkey=" and "&userid=" values (the
// first with "?" when the address has no query yet).
CString AppendTokenKey(const CString& webAddress, std::u16string_view partB);
CString AppendUserId(const CString& webAddress, std::u16string_view account);

// The message box of a refused token, with the answer's code and rest.
CString WebTokenRefusalText(const WebTokenAnswer& answer);
inline constexpr WCHAR kWebTokenRefusalCaption[] = u"由于验证失败，游戏即将退出";

// Settings of section System of jolvogame.ini: the check address format
// (THIRDPART_INFO_UPDATE_URL, default empty) and the placeholder password
// agreed with the logon server (WEB_TOKEN_PASSWORD).
inline constexpr WCHAR kDefaultWebTokenPassword[] = u"Kq7#Lm2@Zx9!Vp";
CString ReadTokenCheckFormat(const CINIFile& lobbyIni);
CString ReadWebTokenPassword(const CINIFile& lobbyIni);

// The account box holds at most this many characters.
constexpr int kMaxTokenAccountLength = 31;

struct WebTokenOutcome {
    bool accepted = false;
    CString account;      // accepted: the answer's rest, cut to kMaxTokenAccountLength
    CString refusalText;  // refused: the message box text
    CString webAddress;   // the frame's web address with the appended values
};

// The whole check: the token key appended to the frame's address, the
// check address built and fetched (no request when it cannot be built,
// which counts as an empty answer), the answer judged.
using WebFetch = std::function<CString(const CString& address)>;
WebTokenOutcome CheckWebToken(const WebToken& token, std::u16string_view addressFormat, const CString& frameWebAddress,
                              const WebFetch& fetch);
