/*
 * Turns the raw bytes of three server replies into a user record, an optional web address, a
 * message text or a flag. Each reader tests for null and for its minimum size before the first
 * read, and writes its outputs last. The success reply is read in two passes: fixed offsets first,
 * then the tagged items behind them, which may replace what the first pass stored.
 */
#include "LogonReplies.h"

#include <string>

#include "ExtItemText.h"
#include "RecvPacketHelper.h"
#include "WireBytes.h"

namespace {

namespace granted {
// Byte offsets into the fixed record; the constants ending in Chars count UTF-16 units of two
// bytes. The asserts tie neighbouring fields together: 174 + 2 * 32 = 238 and 238 + 2 * 64 = 366.
// The last one keeps the highest offset read, 880, inside the 888 bytes.
constexpr size_t kGender = 0;
constexpr size_t kUserId = 4;
constexpr size_t kGameId = 8;
constexpr size_t kGameCoins = 16;
constexpr size_t kCharmValue = 28;
constexpr size_t kAdminLevel = 40;
constexpr size_t kAccount = 44;
constexpr size_t kAccountChars = 32;
constexpr size_t kGroupName = 174;
constexpr size_t kGroupNameChars = 32;
constexpr size_t kPlatformId = 238;
constexpr size_t kPlatformIdChars = 64;
constexpr size_t kLockState = 366;
constexpr size_t kInfoComplete = 880;
static_assert(kGroupName + 2 * kGroupNameChars == kPlatformId);
static_assert(kPlatformId + 2 * kPlatformIdChars == kLockState);
static_assert(kInfoComplete + 1 <= kLogonGrantedSize);
} // namespace granted

// The largest item of each text type that is stored; a larger one is
// skipped and its field keeps its value.
constexpr size_t kAccountItemLimit = 64;
constexpr size_t kPassTokenItemLimit = 66;
constexpr size_t kGroupNameItemLimit = 64;

// N is deduced from the array, so the capacity passed on is the field's own. The limit counts
// bytes: 66 bytes are 33 characters.
template <size_t N>
void storeItemText(WCHAR (&field)[N], const BYTE* data, size_t dataSize, size_t limit)
{
    static_assert(N > 0);
    if (dataSize > limit)
        return;
    CopyTextItem(field, N, data, dataSize);
}

// Text without a NUL is taken whole, so the caller must make sure that 2 * chars bytes are there.
std::u16string readWideText(const BYTE* data, size_t chars)
{
    std::u16string text;
    for (size_t i = 0; i < chars; ++i) {
        WCHAR unit = static_cast<WCHAR>(ReadU16(data, 2 * i));
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

} // namespace

bool StoreLogonGranted(const BYTE* data, WORD size, tagLobbyUser& user, std::optional<CString>& webAddress)
{
    using namespace granted;
    if (data == nullptr || size < kLogonGrantedSize)
        return false;

    // The reply is applied to a copy, so nothing changes unless all of it
    // was read.
    tagLobbyUser stored = user;
    std::optional<CString> address = webAddress;
    stored.gender = ReadU8(data, kGender);
    stored.userId = ReadU32(data, kUserId);
    stored.gameId = ReadU32(data, kGameId);
    stored.gameCoins = ReadI64(data, kGameCoins);
    stored.charmValue = ReadU32(data, kCharmValue);
    stored.adminLevel = ReadU32(data, kAdminLevel);
    wire::readWideField(data, kAccount, stored.account, kAccountChars);
    wire::readWideField(data, kGroupName, stored.groupName, kGroupNameChars);
    wire::readWideField(data, kPlatformId, stored.platformId, kPlatformIdChars);
    stored.lockState = ReadU16(data, kLockState);
    stored.infoComplete = ReadU8(data, kInfoComplete);

    // The size check above keeps this subtraction from wrapping; a reply of exactly 888 bytes
    // gives an empty item area.
    CRecvPacketHelper items(data + kLogonGrantedSize, static_cast<WORD>(size - kLogonGrantedSize));
    tagExtItemHead head {};
    // The end is signalled by the head's type, not by the pointer, so `head` must be refreshed on
    // each turn.
    for (const BYTE* item = items.NextItem(head); head.wType != EXT_ITEM_NONE; item = items.NextItem(head)) {
        switch (head.wType) {
        case EXT_ITEM_ACCOUNTS:
            storeItemText(stored.account, item, head.wDataSize, kAccountItemLimit);
            break;
        case EXT_ITEM_PASS_TOKEN:
            storeItemText(stored.passToken, item, head.wDataSize, kPassTokenItemLimit);
            break;
        case EXT_ITEM_GROUP_NAME:
            storeItemText(stored.groupName, item, head.wDataSize, kGroupNameItemLimit);
            break;
        case EXT_ITEM_WEB_ADDRESS:
            if (head.wDataSize > 0)
                address = CString(readWideText(item, head.wDataSize / 2));
            break;
        default:
            break;
        }
    }

    user = stored;
    webAddress = std::move(address);
    return true;
}

bool ReadLogonRefused(const BYTE* data, WORD size, CString& text)
{
    if (data == nullptr || size < kLogonRefusedHeadSize)
        return false;
    // Halving drops an odd last byte: with size 11, (11 - 4) / 2 gives 3 characters.
    text = CString(readWideText(data + kLogonRefusedHeadSize, (size - kLogonRefusedHeadSize) / 2));
    return true;
}

bool ReadVersionNotice(const BYTE* data, WORD size, bool& mayContinue)
{
    if (data == nullptr || size < kVersionNoticeSize)
        return false;
    mayContinue = ReadU8(data, 1) != 0;
    return true;
}
