// Arbitrary logon-server messages: u16 main command, u16 sub command, then
// the data. The reply readers either refuse and leave the user's record as
// it was, or fill it with terminated texts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "FuzzInput.h"
#include "LogonCommands.h"
#include "LogonReplies.h"
#include "WireBytes.h"

namespace {

// Recognisable non-zero values in a few fields, so a refused reply that still wrote to one of them
// would differ from the copy taken before the call.
tagLobbyUser patternedUser()
{
    tagLobbyUser user;
    user.userId = 0x11111111;
    user.bankAmount = 0x2222222222222222ll;
    wire::copyToField(user.imName, 32, u"im");
    wire::copyToField(user.passToken, 33, u"token");
    return user;
}

// Tests only the last element of each array: a zero there ends the text even when it fills the
// field.
bool terminated(const tagLobbyUser& user)
{
    return user.imName[31] == 0 && user.account[31] == 0 && user.passToken[32] == 0 && user.groupName[31] == 0
        && user.platformId[63] == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<ServerMessage> input = ReadServerMessage(data, size, 0xFFFF);
    if (!input)
        return 0;
    const auto& [mainCommand, subCommand, message] = *input;
    WORD messageSize = static_cast<WORD>(message.size());

    if (mainCommand == logon::kMainLogon && subCommand == logon::kSubLogonGranted) {
        tagLobbyUser user = patternedUser();
        const tagLobbyUser before = user;
        std::optional<CString> webAddress;
        bool stored = StoreLogonGranted(message.data(), messageSize, user, webAddress);
        // Length alone decides: one byte short of kLogonGrantedSize must be refused, that size or
        // more stored, whatever the bytes hold.
        if (stored != (messageSize >= kLogonGrantedSize))
            std::abort();
        if (!stored && (std::memcmp(&user, &before, sizeof user) != 0 || webAddress.has_value()))
            std::abort();
        // A stored reply must still leave bankAmount at its pattern value.
        if (stored && (!terminated(user) || user.bankAmount != before.bankAmount))
            std::abort();
    } else if (mainCommand == logon::kMainLogon && subCommand == logon::kSubLogonRefused) {
        // The preset text reveals a refused read that changed its output.
        CString text(u"before");
        bool read = ReadLogonRefused(message.data(), messageSize, text);
        if (read != (messageSize >= kLogonRefusedHeadSize) || (!read && text != u"before"))
            std::abort();
        // Each character takes two bytes after the head and an odd byte is dropped, so 5 bytes
        // allow at most 2 characters. The check above ensures the subtraction cannot go below
        // zero.
        if (read && static_cast<size_t>(text.GetLength()) > (messageSize - kLogonRefusedHeadSize) / 2)
            std::abort();
    } else if (mainCommand == logon::kMainVersion && subCommand == logon::kSubVersionNotice) {
        // Only the return value is checked; mayContinue may end up either way.
        bool mayContinue = false;
        if (ReadVersionNotice(message.data(), messageSize, mayContinue) != (messageSize >= kVersionNoticeSize))
            std::abort();
    }
    return 0;
}
