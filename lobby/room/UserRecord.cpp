/*
 * Turns a user record from bytes into a tagUserData and writes one back in the channel form. Both
 * forms are a head of fixed offsets followed by a run of typed items. The head is read first,
 * because the user id and master order in it settle whether the record is masked, and that decides
 * which head fields and items are taken. The mask context outlives the call: one record can lift
 * the masking for those read after it.
 */
#include "UserRecord.h"

#include <cstring>

#include "ByteOrder.h"
#include "ExtItem.h"
#include "ExtItemText.h"
#include "RecvPacketHelper.h"
#include "SendPacketHelper.h"
#include "WireBytes.h"

namespace {

// The longest item that the room takes into each field.
constexpr WORD kNameItemLimit = 64;
constexpr WORD kSignatureItemLimit = 256;

void writeMaskedName(WCHAR* field, size_t chars)
{
    wire::copyToField(field, chars, kMaskedUserName);
}

void readItems(const BYTE* run, size_t runSize, bool masked, tagUserData& record)
{
    CRecvPacketHelper items(run, static_cast<WORD>(runSize));
    for (;;) {
        tagExtItemHead head {};
        const BYTE* item = items.NextItem(head);
        // The item type ends the run, not the returned pointer. The head is made afresh each turn,
        // so nothing carries over from the item before.
        if (head.wType == EXT_ITEM_NONE)
            break;
        if (masked) {
            // The placeholder is written only when the name's item is present; a masked record
            // without that item keeps an empty run's result, the field as it was reset.
            if (head.wType == EXT_ITEM_ACCOUNTS)
                writeMaskedName(record.szNickname, 32);
            else if (head.wType == EXT_ITEM_SECOND_NAME)
                writeMaskedName(record.szSecondName, 32);
            // Skips the switch, so signature, group name, gift value and relation of a masked user
            // never reach the record.
            continue;
        }
        const WORD size = head.wDataSize;
        switch (head.wType) {
        case EXT_ITEM_ACCOUNTS:
            // 64 bytes are 32 two-byte characters, the size of the field. A longer item is dropped
            // whole, not cut, and the field stays as it was.
            if (size <= kNameItemLimit)
                CopyTextItem(record.szNickname, 32, item, size);
            break;
        case EXT_ITEM_SIGNATURE:
            if (size <= kSignatureItemLimit)
                CopyTextItem(record.szSignature, 128, item, size);
            break;
        case EXT_ITEM_SECOND_NAME:
            if (size <= kNameItemLimit)
                CopyTextItem(record.szSecondName, 32, item, size);
            break;
        case EXT_ITEM_GROUP_NAME:
            if (size <= kNameItemLimit)
                CopyTextItem(record.szGroupName, 32, item, size);
            break;
        case EXT_ITEM_GIFT_VALUE:
            if (size <= 4) {
                // A short value is filled up with zero high bytes: the two bytes 10 27 read as
                // 0x2710, 10000. An empty item gives 0, and one over four bytes changes nothing.
                BYTE bytes[4] = {};
                if (size > 0)
                    std::memcpy(bytes, item, size);
                record.dwGiftValue = ReadU32(bytes, 0);
            }
            break;
        case EXT_ITEM_EXTRA_BYTE:
            if (size <= 1)
                record.cbExtraByte = size == 1 ? item[0] : 0;
            break;
        case EXT_ITEM_RELATION:
            if (size <= 1)
                record.cbRelation = size == 1 ? item[0] : 0;
            break;
        default:
            break;
        }
    }
}

// The item data of a text: its characters and the NUL, little-endian.
size_t encodeText(const WCHAR* field, size_t chars, BYTE* out)
{
    // `out` needs room for 2 * chars + 2 bytes. The text "ab" becomes 61 00 62 00 00 00 and
    // returns 6; an empty one is still sent as its two-byte NUL.
    const auto text = wire::fieldText(field, chars);
    for (size_t i = 0; i < text.size(); ++i)
        WriteU16(out, 2 * i, static_cast<WORD>(text[i]));
    WriteU16(out, 2 * text.size(), 0);
    return 2 * text.size() + 2;
}

} // namespace

// The block takes 36 bytes from `offset`, two 64-bit values and then five of 32 bits. No length is
// passed, so the caller must have checked it; WriteScoreBlock has to keep the same layout.
void ReadScoreBlock(const BYTE* data, size_t offset, tagUserScore& score)
{
    score.lScore = ReadI64(data, offset);
    score.lGameCoins = ReadI64(data, offset + 8);
    score.dwWinCount = ReadU32(data, offset + 16);
    score.dwLostCount = ReadU32(data, offset + 20);
    score.dwDrawCount = ReadU32(data, offset + 24);
    score.dwFleeCount = ReadU32(data, offset + 28);
    score.dwExperience = ReadU32(data, offset + 32);
}

void WriteScoreBlock(BYTE* data, size_t offset, const tagUserScore& score)
{
    WriteI64(data, offset, score.lScore);
    WriteI64(data, offset + 8, score.lGameCoins);
    WriteU32(data, offset + 16, score.dwWinCount);
    WriteU32(data, offset + 20, score.dwLostCount);
    WriteU32(data, offset + 24, score.dwDrawCount);
    WriteU32(data, offset + 28, score.dwFleeCount);
    WriteU32(data, offset + 32, score.dwExperience);
}

bool ReadUserRecord(const BYTE* data, size_t size, UserMaskContext& mask, tagUserData& record)
{
    using namespace user_head;
    // Returns before the record or the mask is touched. A size of exactly kSize passes and simply
    // has no items.
    if (size < kSize)
        return false;
    record = tagUserData {};
    record.dwUserID = ReadU32(data, kUserId);
    record.dwMasterRight = ReadU32(data, kMasterRight);
    record.dwUserRight = ReadU32(data, kUserRight);
    record.wTableID = ReadU16(data, kTable);
    record.wChairID = ReadU16(data, kChair);
    record.cbUserStatus = ReadU8(data, kStatus);

    const bool own = record.dwUserID == mask.ownUserId;
    // Clears the flag in the caller's context, not in a copy: once the player's own record shows a
    // master order of 2 or more, later records read with that context come unmasked. Records
    // already read stay as they are, and nothing here sets the flag again.
    if ((own && ReadU8(data, kMasterOrder) >= 2) || mask.ownAdminLevel >= 2)
        mask.antiCheat = false;
    const bool masked = mask.antiCheat && !own;
    // A masked record still carries its user id, rights, table, chair and status, read above; the
    // fields in this block keep their reset values.
    if (!masked) {
        record.wFaceID = ReadU16(data, kFaceId);
        record.cbGender = ReadU8(data, kGender);
        record.dwGameID = ReadU32(data, kGameId);
        record.dwGroupID = ReadU32(data, kGroupId);
        record.cbMemberOrder = ReadU8(data, kMemberOrder);
        record.cbMasterOrder = ReadU8(data, kMasterOrder);
        record.wNetDelay = ReadU16(data, kNetDelay);
        ReadScoreBlock(data, kScore, record.score);
    }
    readItems(data + kSize, size - kSize, masked, record);
    return true;
}

size_t WriteChannelUserRecord(const tagUserData& record, BYTE* out)
{
    using namespace user_head;
    // Clears the full capacity, not just the part used, so `out` must hold
    // kChannelUserRecordCapacity bytes whatever length is returned.
    std::memset(out, 0, kChannelUserRecordCapacity);
    WriteU16(out, kFaceId, record.wFaceID);
    WriteU8(out, kGender, record.cbGender);
    WriteU32(out, kUserId, record.dwUserID);
    WriteU32(out, kGameId, record.dwGameID);
    WriteU32(out, kGroupId, record.dwGroupID);
    WriteU32(out, kMasterRight, record.dwMasterRight);
    WriteU32(out, kUserRight, record.dwUserRight);
    WriteU8(out, kMemberOrder, record.cbMemberOrder);
    WriteU8(out, kMasterOrder, record.cbMasterOrder);
    WriteU16(out, kTable, record.wTableID);
    WriteU16(out, kChair, record.wChairID);
    WriteU16(out, kNetDelay, record.wNetDelay);
    WriteU8(out, kStatus, record.cbUserStatus);
    WriteScoreBlock(out, kScore, record.score);

    CSendPacketHelper items(out + kSize, static_cast<WORD>(kChannelUserRecordCapacity - kSize));
    // The signature is the largest text: 128 characters and a NUL make at most 258 bytes.
    BYTE buffer[260];
    size_t n = encodeText(record.szNickname, 32, buffer);
    items.AppendItem(buffer, static_cast<WORD>(n), EXT_ITEM_ACCOUNTS);
    items.AppendItem(&record.cbRelation, 1, EXT_ITEM_RELATION);
    n = encodeText(record.szGroupName, 32, buffer);
    items.AppendItem(buffer, static_cast<WORD>(n), EXT_ITEM_GROUP_NAME);
    WriteU32(buffer, 0, record.dwGiftValue);
    items.AppendItem(buffer, 4, EXT_ITEM_GIFT_VALUE);
    n = encodeText(record.szSignature, 128, buffer);
    items.AppendItem(buffer, static_cast<WORD>(n), EXT_ITEM_SIGNATURE);
    WriteI64(buffer, 0, record.lBankAmount);
    items.AppendItem(buffer, 8, EXT_ITEM_BANK_AMOUNT);
    n = encodeText(record.szSecondName, 32, buffer);
    items.AppendItem(buffer, static_cast<WORD>(n), EXT_ITEM_SECOND_NAME);
    // The length in use, head and items together, which is what a caller should pass on instead of
    // the capacity.
    return kSize + items.GetDataSize();
}
