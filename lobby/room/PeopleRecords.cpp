/*
 * Turns the room's messages about other people into bytes and back, field by field at fixed
 * offsets, so the layout does not depend on how the compiler pads a struct. Builders start from a
 * zero-filled buffer, which supplies padding and the NUL after a text, and then write the fields
 * over it. Readers check the size before they read a field and fill the result last.
 */
#include "PeopleRecords.h"

#include "ByteOrder.h"

namespace {

// Writes neither a NUL nor a bounds check: the caller sizes the buffer for offset + 2 *
// text.size() bytes and leaves zeros after it.
void putText(std::vector<BYTE>& out, size_t offset, std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i)
        WriteU16(out.data(), offset + 2 * i, static_cast<WORD>(text[i]));
}

// The result is a view into the caller's text, so it must not outlive that text.
std::u16string_view cut(std::u16string_view text, size_t chars)
{
    return text.substr(0, std::min(text.size(), chars));
}

}  // namespace

bool IsShowableMessageText(std::u16string_view text)
{
    // The header is refused anywhere in the text, not just at its start. An empty text passes.
    if (text.find(u"{\\rtf") != std::u16string_view::npos)
        return false;
    for (char16_t unit : text) {
        if (unit < 30 && unit != u'\r' && unit != u'\n')
            return false;
    }
    return true;
}

bool IsWholeWhisper(const BYTE* data, size_t size)
{
    // The size test comes first, so the length is not read from a buffer shorter than the head.
    // Parity and the closing NUL are left to ReadWhisper, which can still refuse a message that
    // passes here.
    return size >= kWhisperHeadSize && size == kWhisperHeadSize + ReadU16(data, 0);
}

bool ReadWhisper(const BYTE* data, size_t size, WhisperMessage& out)
{
    if (size < kWhisperHeadSize || size > kWhisperMaxSize)
        return false;
    const size_t textBytes = ReadU16(data, 0);
    // "Hi" has 6 text bytes with its NUL, so the whole message must be 22 bytes. The minimum of 2
    // is a NUL alone, which gives an empty text.
    if (size != kWhisperHeadSize + textBytes || textBytes < 2 || textBytes % 2 != 0)
        return false;
    const size_t chars = textBytes / 2;
    if (ReadU16(data, kWhisperHeadSize + textBytes - 2) != 0)
        return false;
    std::u16string text;
    for (size_t i = 0; i + 1 < chars; ++i) {
        const char16_t unit = static_cast<char16_t>(ReadU16(data, kWhisperHeadSize + 2 * i));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    out.colour = ReadU32(data, 4);
    out.senderId = ReadU32(data, 8);
    out.targetId = ReadU32(data, 12);
    out.text = std::move(text);
    return true;
}

std::vector<BYTE> BuildWhisperRequest(COLORREF colour, DWORD senderId, DWORD targetId, std::u16string_view text)
{
    const std::u16string_view sent = cut(text, kWhisperTextChars);
    // The NUL counts in the length: "Hi" gives 6. The cut keeps this at 1024 or less, so it fits
    // the WORD. An empty text still makes a message, of 18 bytes, unlike in BuildWarning.
    const size_t textBytes = 2 * (sent.size() + 1);
    std::vector<BYTE> out(kWhisperHeadSize + textBytes, 0);
    WriteU16(out.data(), 0, static_cast<WORD>(textBytes));
    WriteU32(out.data(), 4, colour);
    WriteU32(out.data(), 8, senderId);
    WriteU32(out.data(), 12, targetId);
    putText(out, kWhisperHeadSize, sent);
    return out;
}

bool ReadInvitation(const BYTE* data, size_t size, Invitation& out)
{
    if (size != kInvitationSize)
        return false;
    out.table = ReadU16(data, 0);
    out.userId = ReadU32(data, 4);
    return true;
}

std::vector<BYTE> BuildInvitation(WORD ownTable, DWORD invitedId)
{
    std::vector<BYTE> out(kInvitationSize, 0);
    WriteU16(out.data(), 0, ownTable);
    WriteU32(out.data(), 4, invitedId);
    return out;
}

std::vector<BYTE> BuildManageTargetRequest(DWORD targetId)
{
    std::vector<BYTE> out(kManageTargetSize, 0);
    WriteU32(out.data(), 0, targetId);
    return out;
}

std::vector<BYTE> BuildOnlineQuery(DWORD ownUserId, WORD serverId)
{
    std::vector<BYTE> out(kOnlineQuerySize, 0);
    WriteU32(out.data(), 0, ownUserId);
    WriteU16(out.data(), 4, serverId);
    return out;
}

std::vector<BYTE> BuildWarning(DWORD targetId, std::u16string_view text)
{
    const std::u16string_view sent = cut(text, kWhisperTextChars);
    // An empty result means there is nothing to send, so the caller has to test for it.
    if (sent.empty())
        return {};
    const size_t textBytes = 2 * (sent.size() + 1);
    std::vector<BYTE> out(kWarningHeadSize + textBytes, 0);
    WriteU16(out.data(), 0, static_cast<WORD>(textBytes));
    WriteU32(out.data(), 4, targetId);
    putText(out, kWarningHeadSize, sent);
    return out;
}

std::vector<BYTE> BuildSystemMessage(bool toGames, bool toRoom, std::u16string_view text)
{
    const std::u16string_view sent = cut(text, kWhisperTextChars);
    if (sent.empty() || (!toGames && !toRoom))
        return {};
    const size_t textBytes = 2 * (sent.size() + 1);
    std::vector<BYTE> out(kSystemMessageHeadSize + textBytes, 0);
    WriteU8(out.data(), 0, toGames ? 1 : 0);
    WriteU8(out.data(), 1, toRoom ? 1 : 0);
    WriteU16(out.data(), 2, static_cast<WORD>(textBytes));
    putText(out, kSystemMessageHeadSize, sent);
    return out;
}

std::vector<BYTE> BuildUserRightRequest(DWORD targetId, const UserRightChoice& choice)
{
    // The bytes follow the order of the message, bindings first, each 0 or 1. Byte 11 stays zero.
    std::vector<BYTE> out(kUserRightRequestSize, 0);
    WriteU32(out.data(), 0, targetId);
    WriteU8(out.data(), 4, choice.bindGame);
    WriteU8(out.data(), 5, choice.bindAccount);
    WriteU8(out.data(), 6, choice.noHallChat);
    WriteU8(out.data(), 7, choice.noGameChat);
    WriteU8(out.data(), 8, choice.noPlay);
    WriteU8(out.data(), 9, choice.noShortMessage);
    WriteU8(out.data(), 10, choice.noWatch);
    return out;
}

std::vector<BYTE> BuildRoomSwitch(BYTE which, BYTE value)
{
    // The braces make a vector of these two bytes, not one of `which` elements. The range of the
    // switch is not checked here.
    return {which, value};
}

std::vector<BYTE> BuildFindUserRequest(DWORD searcherId, DWORD gameId, std::u16string_view nickname, WORD serverId)
{
    std::vector<BYTE> out(kFindUserRequestSize, 0);
    WriteU32(out.data(), 0, searcherId);
    WriteU32(out.data(), 4, gameId);
    // The name fills at most bytes 8 to 37, so 38 and 39 stay zero as its NUL. The field ends at
    // 40, and the 32 zero bytes after it put the server id at 72.
    putText(out, 8, cut(nickname, kFindNicknameChars - 1));
    WriteU16(out.data(), 72, serverId);
    return out;
}
