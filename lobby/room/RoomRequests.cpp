/*
 * Builds the byte records the room sends to its server. Each builder starts from a zero-filled
 * vector, so the offsets it doesn't write go out as 0. Numbers are written at fixed offsets. Texts
 * either fill fixed fields through wire::writeWideField, which is given the field's length in
 * characters, or, in the sit request and the chat line, set the length of the record themselves.
 */
#include "RoomRequests.h"

#include "ByteOrder.h"
#include "WireBytes.h"

std::vector<BYTE> BuildRoomLogonRequest(const RoomLogonFields& fields)
{
    // The token field ends at 12 + 33 * 2 = 78, where the serial begins; the serial ends at 334,
    // leaving two zero bytes.
    std::vector<BYTE> out(kRoomLogonRequestSize, 0);
    WriteU32(out.data(), 0, fields.plazaVersion);
    WriteU32(out.data(), 8, fields.userId);
    wire::writeWideField(out.data(), 12, 33, fields.passToken);
    wire::writeWideField(out.data(), 78, 128, fields.machineSerial);
    return out;
}

std::vector<BYTE> BuildSitRequest(WORD table, WORD chair, std::u16string_view password)
{
    const std::u16string_view kept = password.substr(0, kTablePasswordMaxChars);
    // The NUL is counted, so "abc" gives 8 and an empty password 2; the longest, 2 * 32 + 2 = 66,
    // still fits the single length byte.
    const size_t passwordBytes = 2 * kept.size() + 2;
    std::vector<BYTE> out(kSitRequestHeadSize + passwordBytes, 0);
    WriteU16(out.data(), 0, table);
    WriteU16(out.data(), 2, chair);
    WriteU8(out.data(), 6, static_cast<BYTE>(passwordBytes));
    for (size_t i = 0; i < kept.size(); ++i)
        WriteU16(out.data(), kSitRequestHeadSize + 2 * i, static_cast<WORD>(kept[i]));
    return out;
}

std::vector<BYTE> BuildTableRule(const TableRuleFields& f)
{
    // Bytes 12 to 15 stay 0 and put the scores at offset 16.
    std::vector<BYTE> out(kTableRuleSize, 0);
    BYTE* d = out.data();
    WriteU8(d, 0, f.passwordInForce ? 1 : 0);
    WriteU8(d, 1, f.limitWin ? 1 : 0);
    WriteU8(d, 2, f.limitFlee ? 1 : 0);
    WriteU8(d, 3, f.limitScore ? 1 : 0);
    WriteU8(d, 4, f.limitDelay ? 1 : 0);
    WriteU8(d, 5, f.limitSameAddress ? 1 : 0);
    WriteU16(d, 6, f.winRate);
    WriteU16(d, 8, f.fleeRate);
    WriteU16(d, 10, f.netDelay);
    WriteI64(d, 16, f.maxScore);
    WriteI64(d, 24, f.lessScore);
    wire::writeWideField(d, 32, 33, f.password);
    return out;
}

std::vector<BYTE> BuildMachineLockRequest(std::u16string_view passwordDigest, std::u16string_view machineSerial)
{
    std::vector<BYTE> out(kMachineLockRequestSize, 0);
    wire::writeWideField(out.data(), 8, 33, passwordDigest);
    wire::writeWideField(out.data(), 74, 128, machineSerial);
    return out;
}

std::vector<BYTE> BuildChatMessage(DWORD senderId, DWORD targetId, COLORREF colour, std::u16string_view text)
{
    const std::u16string_view kept = text.substr(0, kChatTextMaxChars);
    // At most 2 * 510 + 2 = 1022, which makes the longest record 16 + 1022 + 2 = 1040 bytes.
    const WORD textBytes = static_cast<WORD>(2 * kept.size() + 2);
    std::vector<BYTE> out(16 + textBytes + 2, 0);
    BYTE* d = out.data();
    WriteU16(d, 0, textBytes);
    WriteU32(d, 4, colour);
    WriteU32(d, 8, senderId);
    WriteU32(d, 12, targetId);
    for (size_t i = 0; i < kept.size(); ++i)
        WriteU16(d, 16 + 2 * i, static_cast<WORD>(kept[i]));
    return out;
}

std::vector<BYTE> BuildUserIdRecord(DWORD userId)
{
    std::vector<BYTE> out(4, 0);
    WriteU32(out.data(), 0, userId);
    return out;
}
