// Readers of the logon server's replies: the success reply that fills the
// logged-on user's record (main 1 sub 100), the refusal text (main 1 sub
// 101) and the version notice (main 3 sub 100). Each checks the size first;
// a reply that is too short is refused with false and changes nothing.
#pragma once

#include <cstddef>
#include <optional>

#include "CString.h"
#include "WinTypes.h"

#include "LobbyUser.h"

// The success reply's fixed record; tagged extension items follow it.
constexpr size_t kLogonGrantedSize = 888;
// The refusal's error code, which the text follows.
constexpr size_t kLogonRefusedHeadSize = 4;
constexpr size_t kVersionNoticeSize = 2;

// Copies the fixed record's fields into `user`, then applies the items in
// arrival order: account name (2), pass token (3) and group name (301)
// override their fields; the web base address (1001, when it has data) is
// returned in `webAddress` for the global units, the last one winning.
// Fields the reply does not carry (bank amount, instant-messaging name)
// keep their values.
bool StoreLogonGranted(const BYTE* data, WORD size, tagLobbyUser& user, std::optional<CString>& webAddress);

// The refusal's message: the (size - 4) / 2 characters after the code, cut
// at the first NUL. An empty text means that no message box is shown.
bool ReadLogonRefused(const BYTE* data, WORD size, CString& text);

// The version notice's may-continue flag: false when this lobby version can
// no longer log on, true when a newer version exists but this one may still
// be used.
bool ReadVersionNotice(const BYTE* data, WORD size, bool& mayContinue);
