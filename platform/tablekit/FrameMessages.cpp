/*
 * Converts the frame's messages between structs and byte records of fixed size. Builders start
 * from a zero-filled record and write fields at the offsets named below, so bytes they do not set
 * stay 0. Parsers refuse a null pointer or any size but the exact one before they read a field.
 * Only chat has further checks, on its text length and terminator.
 */
#include "FrameMessages.h"

#include "ByteOrder.h"

namespace {

// tagFrameChat.
constexpr std::size_t kChatColour = 0;
constexpr std::size_t kChatSender = 4;
constexpr std::size_t kChatTarget = 8;
constexpr std::size_t kChatLength = 12;
constexpr std::size_t kChatText = 16;
constexpr std::size_t kChatTextCharacters = 128;
// 16 + 2 * 128 = 272 bytes; 127 characters plus a terminating NUL fill the 128 units.
static_assert(kChatText + 2 * kChatTextCharacters == kChatSize);
static_assert(kChatMaxLength + 1 == kChatTextCharacters);

// tagFrameLookonRule.
constexpr std::size_t kRuleUserId = 0;
constexpr std::size_t kRuleAllow = 4;
// The flag at offset 4 is followed by three unused bytes: 4 + 1 + 3 = 8.
static_assert(kRuleAllow + 1 + 3 == kLookonRuleSize);

}

std::vector<BYTE> BuildSceneRequest(bool allowLookon)
{
    std::vector<BYTE> record(kSceneRequestSize, 0);
    record[0] = allowLookon ? 1 : 0;
    return record;
}

std::optional<FrameGameStatus> ParseGameStatus(const BYTE* data, std::size_t size)
{
    if (!data || size != kGameStatusSize)
        return std::nullopt;
    return FrameGameStatus{ReadU8(data, 0), ReadU8(data, 1) != 0};
}

std::vector<BYTE> BuildChat(const FrameChat& chat)
{
    const std::size_t length = std::size_t(chat.text.GetLength());
    // With at most 127 characters the last unit is left from the zero fill and ends the text, as
    // ParseChat requires.
    if (length == 0 || length > kChatMaxLength)
        return {};
    std::vector<BYTE> record(kChatSize, 0);
    WriteU32(record.data(), kChatColour, chat.colour);
    WriteU32(record.data(), kChatSender, chat.senderId);
    WriteU32(record.data(), kChatTarget, chat.targetId);
    WriteU16(record.data(), kChatLength, WORD(length));
    for (std::size_t i = 0; i < length; ++i)
        WriteU16(record.data(), kChatText + 2 * i, WORD(chat.text[int(i)]));
    return record;
}

std::optional<FrameChat> ParseChat(const BYTE* data, std::size_t size)
{
    if (!data || size != kChatSize)
        return std::nullopt;
    const std::size_t length = ReadU16(data, kChatLength);
    // The length is checked before it serves as an index: at 127 the terminator is read at 16 +
    // 254 = 270, the record's last two bytes.
    if (length == 0 || length > kChatMaxLength || ReadU16(data, kChatText + 2 * length) != 0)
        return std::nullopt;
    FrameChat chat;
    // Keeps the three colour bytes of a COLORREF and drops the top one.
    chat.colour = ReadU32(data, kChatColour) & 0x00FFFFFF;
    chat.senderId = ReadU32(data, kChatSender);
    chat.targetId = ReadU32(data, kChatTarget);
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) {
        const WCHAR unit = WCHAR(ReadU16(data, kChatText + 2 * i));
        // A NUL before the given length means the length lies.
        if (unit == 0)
            return std::nullopt;
        text.push_back(unit);
    }
    chat.text = CString(text.c_str(), int(text.size()));
    return chat;
}

std::vector<BYTE> BuildLookonRule(const FrameLookonRule& rule)
{
    std::vector<BYTE> record(kLookonRuleSize, 0);
    WriteU32(record.data(), kRuleUserId, rule.userId);
    WriteU8(record.data(), kRuleAllow, rule.allow ? 1 : 0);
    return record;
}

std::optional<FrameLookonRule> ParseLookonRule(const BYTE* data, std::size_t size)
{
    if (!data || size != kLookonRuleSize)
        return std::nullopt;
    return FrameLookonRule{ReadU32(data, kRuleUserId), ReadU8(data, kRuleAllow) != 0};
}
