/*
 * Converts between raw channel bytes and the structures of the client, field by field at fixed
 * offsets, so the layout of the C++ structures does not matter. On the way in, ParseChannelPacket
 * checks the framing and yields a view of the data, which one of the record parsers then reads. On
 * the way out, the builders write the head and copy the data behind it. Parsers answer nullopt for
 * input they refuse, and builders an empty vector or 0.
 */
#include "ChannelProtocol.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"

namespace {

// The channel head: u16 version, u16 packet size, u16 main, u16 sub.
constexpr std::size_t kHeadVersion = 0;
constexpr std::size_t kHeadPacketSize = 2;
constexpr std::size_t kHeadMain = 4;
constexpr std::size_t kHeadSub = 6;
// Ties the last offset to the size of the head, so a changed field that no longer fits stops the
// build. The asserts below do the same for the other records.
static_assert(kHeadSub + 2 == kChannelHeadSize);

// tagChannelServerInfo.
constexpr std::size_t kInfoUserId = 0;
constexpr std::size_t kInfoGameId = 4;
constexpr std::size_t kInfoTable = 8;
constexpr std::size_t kInfoChair = 10;
constexpr std::size_t kInfoKind = 12;
constexpr std::size_t kInfoServer = 14;
constexpr std::size_t kInfoServerType = 16;
constexpr std::size_t kInfoChairCount = 18;
constexpr std::size_t kInfoKindName = 20;
constexpr std::size_t kInfoServerName = 84;
constexpr std::size_t kInfoRelayAddress = 148;
constexpr std::size_t kInfoAntiCheat = 152;
static_assert(kInfoServerName - kInfoKindName == 64 && kInfoRelayAddress - kInfoServerName == 64);
// The 33 and 2 bytes after the anti-cheat byte are part of the record's size but are not read: 152
// + 1 + 33 + 2 = 188.
static_assert(kInfoAntiCheat + 1 + 33 + 2 == kServerInfoSize);

// tagUserRecordHead.
constexpr std::size_t kHeadFace = 0;
constexpr std::size_t kHeadGender = 2;
// The kHead prefix is shared with the channel head above; from kHeadFace on, the offsets count
// from the start of a user record.
constexpr std::size_t kHeadUserId = 4;
constexpr std::size_t kHeadGameId = 8;
constexpr std::size_t kHeadGroupId = 12;
constexpr std::size_t kHeadMasterRight = 16;
constexpr std::size_t kHeadUserRight = 20;
constexpr std::size_t kHeadMemberOrder = 24;
constexpr std::size_t kHeadMasterOrder = 25;
constexpr std::size_t kHeadTable = 26;
constexpr std::size_t kHeadChair = 28;
constexpr std::size_t kHeadNetDelay = 30;
constexpr std::size_t kHeadStatus = 32;
constexpr std::size_t kHeadScoreBlock = 40;
// The score block takes 36 bytes and 4 unread bytes follow it: 40 + 36 + 4 = 80, where the
// extension items begin.
static_assert(kHeadScoreBlock + kUserScoreBlockSize + 4 == kUserHeadSize);

// The extension items: {u16 data size, u16 type, data}.
constexpr std::size_t kItemHeadSize = 4;
constexpr WORD kItemNickname = 2;
constexpr WORD kItemSignature = 215;
constexpr WORD kItemGiftValue = 216;
constexpr WORD kItemSecondName = 217;
constexpr WORD kItemGroupName = 301;
constexpr WORD kItemRelation = 304;
constexpr WORD kItemBankAmount = 305;

// tagChannelUserStatus and tagChannelScore.
constexpr std::size_t kStatusUserId = 0;
constexpr std::size_t kStatusNetDelay = 4;
constexpr std::size_t kStatusStatus = 6;
constexpr std::size_t kStatusTableFace = 7;
static_assert(kStatusTableFace + 1 == kUserStatusSize);
constexpr std::size_t kScoreUserId = 0;
constexpr std::size_t kScoreBlock = 8;
constexpr std::size_t kScoreBank = 48;
// Here too 4 unread bytes follow the score block, so the bank amount starts at 8 + 36 + 4 = 48.
static_assert(kScoreBlock + kUserScoreBlockSize + 4 == kScoreBank && kScoreBank + 8 == kUserScoreSize);

// Fills the whole field: the text, then zeros, with the last character forced to zero. An item of
// 64 bytes for a field of 32 therefore keeps 31 characters, and an odd last byte is dropped. The
// capacity must be at least 1, and the caller must have checked that the bytes are there.
void ReadText(const BYTE* data, std::size_t offset, std::size_t bytes, WCHAR* field, std::size_t capacity)
{
    const std::size_t characters = std::min(bytes / 2, capacity);
    for (std::size_t i = 0; i < characters; ++i)
        field[i] = WCHAR(ReadU16(data, offset + 2 * i));
    for (std::size_t i = characters; i < capacity; ++i)
        field[i] = 0;
    field[capacity - 1] = 0;
}

struct ScoreBlock {
    std::int64_t score;
    std::int64_t gameGold;
    DWORD win, lost, draw, flee, experience;
};

ScoreBlock ReadScoreBlock(const BYTE* data, std::size_t offset)
{
    // The values are matched to ScoreBlock by position, so the order here must follow its fields.
    // Two 8-byte and five 4-byte values make up the 36 bytes.
    return {ReadI64(data, offset), ReadI64(data, offset + 8), ReadU32(data, offset + 16),
            ReadU32(data, offset + 20), ReadU32(data, offset + 24), ReadU32(data, offset + 28),
            ReadU32(data, offset + 32)};
}

}

std::optional<ChannelPacket> ParseChannelPacket(DWORD dataWord, const void* bytes, std::size_t size)
{
    // The least size must be established before the head is read below. The upper limit of 5136
    // also makes the later casts to WORD lossless.
    if (dataWord != kChannelDataWord || !bytes || size < kChannelHeadSize || size > kChannelMaxPacket)
        return std::nullopt;
    const auto* head = static_cast<const BYTE*>(bytes);
    // The size written in the head must equal the number of bytes received, so both truncated and
    // padded messages are refused.
    if (ReadU16(head, kHeadVersion) != kChannelVersion || ReadU16(head, kHeadPacketSize) != size)
        return std::nullopt;
    ChannelPacket packet;
    packet.main = ReadU16(head, kHeadMain);
    packet.sub = ReadU16(head, kHeadSub);
    packet.size = WORD(size - kChannelHeadSize);
    // Points into the caller's buffer without copying, so the packet must not outlive it. Empty
    // data is given as null, which the record parsers refuse.
    packet.data = packet.size ? head + kChannelHeadSize : nullptr;
    return packet;
}

namespace {

// The caller must have limited dataSize, since the sum is cut to 16 bits, and must provide at
// least kChannelHeadSize bytes.
void WriteChannelHead(BYTE* packet, WORD main, WORD sub, std::size_t dataSize)
{
    WriteU16(packet, kHeadVersion, kChannelVersion);
    WriteU16(packet, kHeadPacketSize, WORD(kChannelHeadSize + dataSize));
    WriteU16(packet, kHeadMain, main);
    WriteU16(packet, kHeadSub, sub);
}

}

std::vector<BYTE> BuildChannelPacket(WORD main, WORD sub, const void* data, std::size_t size)
{
    // Even a message without data gives 8 bytes, so an empty vector can only mean refusal. Null
    // data is allowed when the size is 0, which is why the copy below is conditional.
    if (size > kChannelMaxData || (size && !data))
        return {};
    std::vector<BYTE> packet(kChannelHeadSize + size);
    WriteChannelHead(packet.data(), main, sub, size);
    if (size)
        std::memcpy(packet.data() + kChannelHeadSize, data, size);
    return packet;
}

std::optional<ChannelServerInfo> ParseServerInfo(const BYTE* data, std::size_t size)
{
    if (!data || size != kServerInfoSize)
        return std::nullopt;
    ChannelServerInfo info;
    info.userId = ReadU32(data, kInfoUserId);
    info.gameId = ReadU32(data, kInfoGameId);
    info.tableId = ReadU16(data, kInfoTable);
    info.chairId = ReadU16(data, kInfoChair);
    info.kindId = ReadU16(data, kInfoKind);
    info.serverId = ReadU16(data, kInfoServer);
    info.serverType = ReadU16(data, kInfoServerType);
    info.chairCount = ReadU16(data, kInfoChairCount);
    // The 64 bytes are 32 characters, of which the last is overwritten with the terminator.
    ReadText(data, kInfoKindName, 64, info.kindName, 32);
    ReadText(data, kInfoServerName, 64, info.serverName, 32);
    info.relayAddress = ReadU32(data, kInfoRelayAddress);
    info.antiCheat = ReadU8(data, kInfoAntiCheat);
    // A table of no chairs, or of more than the frame keeps, cannot be shown.
    if (info.chairCount == 0 || info.chairCount > MAX_CHAIR)
        return std::nullopt;
    return info;
}

// Reads the fixed head, then walks the items behind it. Only a wrong size or a user id of 0
// refuses the user; a broken item merely ends the walk, and the fields read so far are kept. When
// a type is repeated, the later accepted item wins.
std::optional<tagUserData> ParseChannelUser(const BYTE* data, std::size_t size)
{
    if (!data || size < kUserHeadSize || size > kUserMessageMax)
        return std::nullopt;
    tagUserData user;
    user.wFaceID = ReadU16(data, kHeadFace);
    user.cbGender = ReadU8(data, kHeadGender);
    user.dwUserID = ReadU32(data, kHeadUserId);
    user.dwGameID = ReadU32(data, kHeadGameId);
    user.dwGroupID = ReadU32(data, kHeadGroupId);
    user.dwMasterRight = ReadU32(data, kHeadMasterRight);
    user.dwUserRight = ReadU32(data, kHeadUserRight);
    user.cbMemberOrder = ReadU8(data, kHeadMemberOrder);
    user.cbMasterOrder = ReadU8(data, kHeadMasterOrder);
    user.wTableID = ReadU16(data, kHeadTable);
    user.wChairID = ReadU16(data, kHeadChair);
    user.wNetDelay = ReadU16(data, kHeadNetDelay);
    user.cbUserStatus = ReadU8(data, kHeadStatus);
    const ScoreBlock scores = ReadScoreBlock(data, kHeadScoreBlock);
    user.score.lScore = scores.score;
    user.score.lGameCoins = scores.gameGold;
    user.score.dwWinCount = scores.win;
    user.score.dwLostCount = scores.lost;
    user.score.dwDrawCount = scores.draw;
    user.score.dwFleeCount = scores.flee;
    user.score.dwExperience = scores.experience;
    if (user.dwUserID == 0)
        return std::nullopt;

    // The items, each checked against what remains; a truncated item ends
    // the walk, an item over its limit is skipped.
    std::size_t position = kUserHeadSize;
    // An item of 10 bytes at position 80 has its data at 84 and puts the next item at 94. Each
    // round moves on by at least the 4 bytes of the item's head, so even items of size 0 cannot
    // hold up the loop.
    while (position + kItemHeadSize <= size) {
        const WORD itemSize = ReadU16(data, position);
        const WORD itemType = ReadU16(data, position + 2);
        const std::size_t itemData = position + kItemHeadSize;
        if (itemType == 0 || itemData + itemSize > size)
            break;
        switch (itemType) {
        case kItemNickname:
            if (itemSize <= 64)
                ReadText(data, itemData, itemSize, user.szNickname, 32);
            break;
        case kItemSecondName:
            if (itemSize <= 64)
                ReadText(data, itemData, itemSize, user.szSecondName, 32);
            break;
        case kItemGroupName:
            if (itemSize <= 64)
                ReadText(data, itemData, itemSize, user.szGroupName, 32);
            break;
        case kItemSignature:
            if (itemSize <= 256)
                ReadText(data, itemData, itemSize, user.szSignature, 128);
            break;
        case kItemGiftValue:
            // Numeric items need their exact size; with another size the field keeps its earlier
            // value.
            if (itemSize == 4)
                user.dwGiftValue = ReadU32(data, itemData);
            break;
        case kItemRelation:
            if (itemSize == 1)
                user.cbRelation = ReadU8(data, itemData);
            break;
        case kItemBankAmount:
            if (itemSize == 8)
                user.lBankAmount = ReadI64(data, itemData);
            break;
        default:
            break;
        }
        // Reached for unknown and over-limit items as well, so they don't hide the ones behind
        // them.
        position = itemData + itemSize;
    }
    return user;
}

std::optional<ChannelUserStatus> ParseUserStatus(const BYTE* data, std::size_t size)
{
    if (!data || size != kUserStatusSize)
        return std::nullopt;
    // Initialised by position, so this order must match the fields of ChannelUserStatus.
    return ChannelUserStatus{ReadU32(data, kStatusUserId), ReadU16(data, kStatusNetDelay),
                             ReadU8(data, kStatusStatus), ReadU8(data, kStatusTableFace)};
}

std::optional<ChannelUserScore> ParseUserScore(const BYTE* data, std::size_t size)
{
    if (!data || size != kUserScoreSize)
        return std::nullopt;
    ChannelUserScore score;
    score.userId = ReadU32(data, kScoreUserId);
    const ScoreBlock block = ReadScoreBlock(data, kScoreBlock);
    score.score = block.score;
    score.gameGold = block.gameGold;
    score.winCount = block.win;
    score.lostCount = block.lost;
    score.drawCount = block.draw;
    score.fleeCount = block.flee;
    score.experience = block.experience;
    score.bankAmount = ReadI64(data, kScoreBank);
    return score;
}

std::optional<ChannelGameMessage> ParseGameMessage(const BYTE* data, std::size_t size)
{
    if (!data || size < 4 || size > 4 + kGameMessageMaxData)
        return std::nullopt;
    const DWORD command = ReadU32(data, 0);
    ChannelGameMessage message;
    // The command word 0x00050064 gives main 100 and sub 5.
    message.main = WORD(command & 0xFFFF);
    message.sub = WORD(command >> 16);
    // The size check limits this to 5120, so it fits a WORD. As in ParseChannelPacket, the data is
    // a view into the caller's bytes.
    message.size = WORD(size - 4);
    message.data = message.size ? data + 4 : nullptr;
    return message;
}

// Makes only the data part of a relay message; BuildChannelPacket still has to put the channel
// head in front.
std::vector<BYTE> BuildServerRelay(WORD main, WORD sub, const void* data, std::size_t size)
{
    if (size > kGameMessageMaxData || (size && !data))
        return {};
    std::vector<BYTE> relay(4 + size);
    WriteU16(relay.data(), 0, main);
    WriteU16(relay.data(), 2, sub);
    if (size)
        std::memcpy(relay.data() + 4, data, size);
    return relay;
}

// Writes the same bytes as BuildServerRelay wrapped by BuildChannelPacket. A refused message
// leaves the buffer untouched. The largest result is 8 + 4 + 5120 = 5132 bytes.
std::size_t WriteServerRelayPacket(BYTE* packet, WORD main, WORD sub, const void* data, std::size_t size)
{
    if (size > kGameMessageMaxData || (size && !data))
        return 0;
    // The command's 4 bytes count as channel data, so the head's packet size covers them.
    WriteChannelHead(packet, Channel::kRelay, Channel::kRelayToServer, 4 + size);
    WriteU16(packet, kChannelHeadSize, main);
    WriteU16(packet, kChannelHeadSize + 2, sub);
    if (size)
        std::memcpy(packet + kChannelHeadSize + 4, data, size);
    return kChannelHeadSize + 4 + size;
}

// Gives only the 4 data bytes, without a channel head, and does not check the two numbers.
std::vector<BYTE> BuildSitDown(WORD table, WORD chair)
{
    std::vector<BYTE> record(4);
    WriteU16(record.data(), 0, table);
    WriteU16(record.data(), 2, chair);
    return record;
}
