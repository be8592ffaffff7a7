/*
 * Packs room data into fixed-size byte records at explicit offsets, so the layout doesn't depend
 * on how the compiler pads structures. The Build functions start from a zeroed buffer and return
 * it, while WriteChannelGameMessage fills the caller's buffer.
 */
#include "ChannelRecords.h"

#include <algorithm>
#include <cstring>

#include "ByteOrder.h"
#include "WireBytes.h"

#include "RoomServerRecords.h"

std::vector<BYTE> BuildChannelServerInfo(const ChannelServerInfoFields& f)
{
    std::vector<BYTE> out(kChannelServerInfoSize, 0);
    BYTE* d = out.data();
    WriteU32(d, 0, f.userId);
    WriteU32(d, 4, f.gameId);
    WriteU16(d, 8, f.table);
    WriteU16(d, 10, f.chair);
    WriteU16(d, 12, f.kindId);
    WriteU16(d, 14, f.serverId);
    WriteU16(d, 16, f.serverType);
    WriteU16(d, 18, f.chairCount);
    // Each name takes 32 two-byte units, 64 bytes: 20 to 83, then 84 to 147, right up to the
    // address at 148. Bytes 153 to 187 stay zero.
    wire::writeWideField(d, 20, 32, f.kindName);
    wire::writeWideField(d, 84, 32, f.serverName);
    WriteU32(d, 148, f.relayAddress);
    WriteU8(d, 152, f.antiCheat);
    return out;
}

std::vector<BYTE> BuildChannelColumns(const std::vector<BYTE>& columns)
{
    std::vector<BYTE> out(kChannelColumnsSize, 0);
    // Input longer than the record is cut at its end.
    std::copy_n(columns.begin(), std::min(columns.size(), out.size()), out.begin());
    return out;
}

std::vector<BYTE> BuildChannelUserStatus(DWORD userId, WORD netDelay, BYTE status, WORD tableFace)
{
    std::vector<BYTE> out(kChannelUserStatusSize, 0);
    WriteU32(out.data(), 0, userId);
    WriteU16(out.data(), 4, netDelay);
    WriteU8(out.data(), 6, status);
    // Only the low byte fits: 0x0105 is sent as 0x05.
    WriteU8(out.data(), 7, static_cast<BYTE>(tableFace & 0xFF));
    return out;
}

std::vector<BYTE> BuildChannelScore(const UserScoreNotice& notice)
{
    std::vector<BYTE> out(kChannelScoreSize, 0);
    WriteU32(out.data(), 0, notice.userId);
    WriteScoreBlock(out.data(), 8, notice.score);
    std::memcpy(out.data() + 44, notice.bytes44, 4);
    WriteI64(out.data(), 48, notice.bankAmount);
    return out;
}

size_t WriteChannelGameMessage(DWORD command, const BYTE* data, WORD size, BYTE* out)
{
    WriteU32(out, 0, command);
    // With size 0 data is not touched, so it may be null and the result is 4.
    if (size > 0)
        std::memcpy(out + 4, data, size);
    return 4 + size_t(size);
}
