/*
 * Decodes the server's messages from raw bytes into plain structs. Each reader checks the size
 * before it touches the data, then reads the numbers at fixed offsets and leaves the text to
 * ReadTrailingText. Nothing is kept between calls, and the results are copies that don't point
 * into the message.
 */
#include "RoomServerRecords.h"

#include "ByteOrder.h"

// An offset at or past the size gives an empty text, so callers may pass a message that ends
// before its text begins.
std::u16string ReadTrailingText(const BYTE* data, size_t size, size_t offset)
{
    std::u16string text;
    for (size_t at = offset; at + 1 < size; at += 2) {
        const WCHAR unit = static_cast<WCHAR>(ReadU16(data, at));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

bool ReadTwoNotices(const BYTE* data, size_t size, TwoNotices& out)
{
    if (size != kTwoNoticesSize)
        return false;
    // The first half's end is passed as the size, so a first text without a NUL stops at byte 512
    // and doesn't run into the second.
    out.first = ReadTrailingText(data, kTwoNoticesSecondAt, 0);
    out.second = ReadTrailingText(data, kTwoNoticesSize, kTwoNoticesSecondAt);
    return true;
}

bool ReadCaptainNotice(const BYTE* data, size_t size, CaptainNotice& out)
{
    if (size < 4)
        return false;
    out.userId = ReadU32(data, 0);
    out.text = ReadTrailingText(data, size, 4);
    return true;
}

bool ReadChallengeState(const BYTE* data, size_t size, DWORD& out)
{
    if (size < 4)
        return false;
    out = ReadU32(data, 0);
    return true;
}

std::vector<BossPrize> ReadBossPrizes(const BYTE* data, size_t size)
{
    std::vector<BossPrize> prizes;
    // Only whole records count: 100 bytes give two records (88 bytes) and the last 12 are ignored.
    for (size_t record = 0; record < kBossPrizeCount && (record + 1) * kBossPrizeSize <= size; ++record) {
        const size_t at = record * kBossPrizeSize;
        BossPrize prize;
        prize.winnerId = ReadU32(data, at);
        for (size_t value = 0; value < prize.prizes.size(); ++value)
            prize.prizes[value] = ReadU32(data, at + 4 + 4 * value);
        prizes.push_back(prize);
    }
    return prizes;
}

bool ReadRoomLogonFailure(const BYTE* data, size_t size, RoomLogonFailure& out)
{
    if (size < 4)
        return false;
    out.code = ReadI32(data, 0);
    out.text = ReadTrailingText(data, size, 4);
    return true;
}

bool ReadUserStatusNotice(const BYTE* data, size_t size, UserStatusNotice& out)
{
    // The last byte read is at offset 10, but the whole 12-byte record is required.
    if (size < 12)
        return false;
    out.userId = ReadU32(data, 0);
    out.status.wTableID = ReadU16(data, 4);
    out.status.wChairID = ReadU16(data, 6);
    out.status.wNetDelay = ReadU16(data, 8);
    out.status.cbUserStatus = ReadU8(data, 10);
    return true;
}

bool ReadUserScoreNotice(const BYTE* data, size_t size, UserScoreNotice& out)
{
    if (size < kUserScoreNoticeSize)
        return false;
    out.userId = ReadU32(data, 0);
    ReadScoreBlock(data, 8, out.score);
    for (int i = 0; i < 4; ++i)
        out.bytes44[i] = data[44 + i];
    // The last read ends at 48 + 8 = 56, exactly the size checked above.
    out.bankAmount = ReadI64(data, 48);
    return true;
}

bool ReadOperationResult(const BYTE* data, size_t size, OperationResult& out)
{
    if (size > 264)
        return false;
    // Built in a local so that fields the message is too short for are 0 and not leftovers of the
    // caller's. Six bytes, for example, give a request code, result 0 and no text.
    OperationResult result;
    if (size >= 2)
        result.requestCode = ReadU16(data, 0);
    if (size >= 8)
        result.result = ReadU32(data, 4);
    result.text = ReadTrailingText(data, size, 8);
    out = std::move(result);
    return true;
}

bool ReadRoomServerInfo(const BYTE* data, size_t size, RoomServerInfo& out)
{
    if (size < 16)
        return false;
    out.kindId = ReadU16(data, 0);
    out.serverType = ReadU16(data, 2);
    out.tableCount = ReadU16(data, 4);
    out.chairCount = ReadU16(data, 6);
    out.ruleByte = ReadU8(data, 12);
    out.antiCheat = ReadU8(data, 13);
    return true;
}

bool CheckColumnsMessage(const BYTE* data, size_t size)
{
    if (size < 2)
        return false;
    const size_t count = ReadU16(data, 0);
    // Three columns need 2 + 36 * 3 = 110 bytes. The count is at most 65535, so the product can't
    // overflow.
    return size == 2 + kListColumnSize * count;
}

bool ReadTableStatusList(const BYTE* data, size_t size, std::vector<TableFlags>& out)
{
    if (size < 2)
        return false;
    const size_t count = ReadU16(data, 0);
    // The exact match comes before the vector is made and guarantees that each pair read below
    // lies inside the message; five tables take 12 bytes.
    if (size != 2 + 2 * count)
        return false;
    std::vector<TableFlags> tables(count);
    for (size_t i = 0; i < count; ++i) {
        tables[i].locked = ReadU8(data, 2 + 2 * i) != 0;
        tables[i].playing = ReadU8(data, 3 + 2 * i) != 0;
    }
    out = std::move(tables);
    return true;
}

bool ReadTableStatus(const BYTE* data, size_t size, TableStatusNotice& out)
{
    if (size < 4)
        return false;
    out.table = ReadU16(data, 0);
    out.flags.locked = ReadU8(data, 2) != 0;
    out.flags.playing = ReadU8(data, 3) != 0;
    return true;
}

bool ReadRoomSystemMessage(const BYTE* data, size_t size, RoomSystemMessage& out)
{
    if (size <= 4)
        return false;
    const size_t textSize = ReadU16(data, 2);
    // The text size at offset 2 is in bytes and must account for all that follows the 4-byte head,
    // so a 10-byte message has to say 6.
    if (size != textSize + 4)
        return false;
    out.flags = ReadU16(data, 0);
    out.text = ReadTrailingText(data, size, 4);
    return true;
}

bool ReadOnlineCounts(const BYTE* data, size_t size, std::vector<OnlineCount>& out)
{
    // An empty message passes and gives an empty list.
    if (size % 8 != 0)
        return false;
    std::vector<OnlineCount> counts(size / 8);
    for (size_t i = 0; i < counts.size(); ++i) {
        // Each 8-byte record has the kind at 0 and the count at 4; bytes 2 and 3 are skipped.
        counts[i].kindId = ReadU16(data, 8 * i);
        counts[i].count = ReadU32(data, 8 * i + 4);
    }
    out = std::move(counts);
    return true;
}

bool ReadChatLine(const BYTE* data, size_t size, ChatLine& out)
{
    if (size < 16)
        return false;
    out.colour = ReadU32(data, 4);
    out.senderId = ReadU32(data, 8);
    out.targetId = ReadU32(data, 12);
    out.text = ReadTrailingText(data, size, 16);
    return true;
}
