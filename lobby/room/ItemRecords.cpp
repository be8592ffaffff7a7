/*
 * Turns the raw bytes of item messages into plain structs and builds the item requests, all at
 * fixed byte offsets and with no state kept between calls. Each reader checks the message size
 * once; wideField and readDouble then read unchecked, so a new field must lie within the size
 * already tested. Readers that build lists or texts fill a local value and move it into `out`
 * last. Builders start from a zeroed buffer, so unwritten bytes go out as 0.
 */
#include "ItemRecords.h"

#include <cstring>

#include "ByteOrder.h"
#include "WireBytes.h"

namespace {

// `offset` counts bytes, `chars` counts 16-bit units. The last unit is never read, so a 12-unit
// name gives at most 11 characters even when it holds no NUL. The caller must have checked that
// the field lies inside the message.
std::u16string wideField(const BYTE* data, size_t offset, size_t chars)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < chars; ++i) {
        const WCHAR unit = static_cast<WCHAR>(ReadU16(data, offset + 2 * i));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

// A text up to its NUL or the end of the message.
std::u16string wideTail(const BYTE* data, size_t size, size_t offset, size_t end)
{
    std::u16string text;
    // Both bytes of a unit must lie before `size` and `end`: in a 213-byte message read from 208,
    // the units at 208 and 210 are taken and the odd byte at 212 is dropped.
    for (size_t at = offset; at + 1 < size && at + 1 < end; at += 2) {
        const WCHAR unit = static_cast<WCHAR>(ReadU16(data, at));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

double readDouble(const BYTE* data, size_t offset)
{
    const ULONGLONG bits = ReadU64(data, offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::u16string imageName(WORD kindId, bool gift)
{
    std::string digits = std::to_string(kindId);
    // Only gifts are padded: id 5 gives "G05.bmp" as a gift but "P5.bmp" otherwise.
    if (gift && digits.size() < 2)
        digits.insert(0, 1, '0');
    std::string name = (gift ? "G" : "P") + digits + ".bmp";
    name.resize(std::min(name.size(), kItemImageChars));
    return std::u16string(name.begin(), name.end());
}

} // namespace

bool ReadItemKinds(const BYTE* d, size_t size, size_t slots, bool gifts, std::vector<ItemKind>& out)
{
    // Size 0 passes as zero records and empties `out`. With 22 slots the largest message accepted
    // is 4840 bytes.
    if (size % kItemKindRecordSize != 0 || size / kItemKindRecordSize > slots)
        return false;
    std::vector<ItemKind> kinds;
    for (size_t at = 0; at < size; at += kItemKindRecordSize) {
        ItemKind k;
        k.kindId = ReadU16(d, at);
        k.price = ReadU32(d, at + 4);
        k.memberPrice = ReadU32(d, at + 8);
        k.giftValue = ReadU32(d, at + 12);
        k.name = wideField(d, at + 16, kItemNameChars);
        k.description = wideField(d, at + 40, kItemDescriptionChars);
        k.tip = wideField(d, at + 168, kItemTipChars);
        // The image name is made from the id; the record's last 20 bytes, from 200 on, are left
        // unread.
        k.image = imageName(k.kindId, gifts);
        kinds.push_back(std::move(k));
    }
    out = std::move(kinds);
    return true;
}

bool ReadBagEntries(const BYTE* d, size_t size, std::vector<BagEntry>& out)
{
    if (size % kBagRecordSize != 0 || size / kBagRecordSize > kBagSlots)
        return false;
    std::vector<BagEntry> entries;
    for (size_t at = 0; at < size; at += kBagRecordSize) {
        BagEntry e;
        e.kindId = ReadU16(d, at);
        e.count = ReadU32(d, at + 4);
        e.time = readDouble(d, at + 8);
        e.value = ReadU32(d, at + 16);
        entries.push_back(e);
    }
    out = std::move(entries);
    return true;
}

bool ReadGiftNotice(const BYTE* d, size_t size, GiftNotice& out)
{
    // Longer messages pass and their extra bytes are ignored. Nothing can fail after this check,
    // so the fields go straight into `out`.
    if (size < kGiftNoticeSize)
        return false;
    out.giverId = ReadU32(d, 0);
    out.receiverId = ReadU32(d, 4);
    out.kindId = ReadU16(d, 8);
    out.count = ReadU16(d, 10);
    return true;
}

bool ReadItemUseResult(const BYTE* d, size_t size, ItemUseResult& out)
{
    if (size < kItemUseResultSize)
        return false;
    out.result = ReadU32(d, 0);
    out.userId = ReadU32(d, 4);
    out.targetId = ReadU32(d, 8);
    out.kindId = ReadU16(d, 12);
    out.countUsed = ReadU16(d, 14);
    out.value = ReadU32(d, 16);
    out.time = readDouble(d, 24);
    return true;
}

bool ReadItemGiveResult(const BYTE* d, size_t size, ItemGiveResult& out)
{
    if (size != kItemGiveResultSize)
        return false;
    ItemGiveResult r;
    r.senderId = ReadU32(d, 0);
    r.receiverId = ReadU32(d, 4);
    // The kind id takes 32 bits here, as in BuildBuyPropertyRequest, while the other readers take
    // it as 16 bits.
    r.kindId = ReadU32(d, 40);
    r.giveKind = ReadU32(d, 44);
    r.count = ReadU16(d, 48);
    r.value = ReadU32(d, 52);
    r.time = readDouble(d, 56);
    r.hasText = ReadU16(d, 64) != 0;
    r.text = wideField(d, 66, kItemGiveTextChars);
    out = std::move(r);
    return true;
}

bool ReadLoudspeakerNotice(const BYTE* d, size_t size, LoudspeakerNotice& out)
{
    if (size < kLoudspeakerHeadSize)
        return false;
    LoudspeakerNotice n;
    // The name may fill all 85 units from 36 to 206 without a NUL, since wideTail, unlike
    // wideField, reads the last unit too.
    n.senderName = wideTail(d, size, 36, 206);
    n.lineKind = ReadU8(d, 206);
    n.hidden = ReadU8(d, 207) != 0;
    n.text = wideTail(d, size, kLoudspeakerHeadSize, size);
    out = std::move(n);
    return true;
}

bool ReadRoomCounters(const BYTE* d, size_t size, RoomCounters& out)
{
    if (size < kRoomCountersSize)
        return false;
    out.number = ReadU16(d, 6);
    out.added = ReadU32(d, 8);
    out.people = ReadU32(d, 12);
    out.companions = ReadU32(d, 16);
    out.players = ReadU32(d, 20);
    return true;
}

bool ReadQueueCount(const BYTE* d, size_t size, WORD& out)
{
    if (size != kQueueCountSize)
        return false;
    out = ReadU16(d, 2);
    return true;
}

std::vector<BYTE> BuildItemUseRequest(DWORD userId, DWORD targetId, WORD kindId, std::u16string_view text,
                                      DWORD count)
{
    std::vector<BYTE> out(kItemUseRequestSize, 0);
    WriteU32(out.data(), 0, userId);
    WriteU32(out.data(), 4, targetId);
    WriteU16(out.data(), 8, kindId);
    WriteU32(out.data(), 12, count);
    // Text passed for another kind is dropped without notice, and its field stays zero.
    if (kindId == kLoudspeakerKind)
        wire::writeWideField(out.data(), 16, kItemUseTextChars, text);
    return out;
}

std::vector<BYTE> BuildBroadcastRequest(DWORD userId, std::u16string_view text)
{
    std::vector<BYTE> out(kBroadcastRequestSize, 0);
    WriteU32(out.data(), 0, userId);
    WriteU8(out.data(), 68, 1);
    WriteU8(out.data(), 69, 2);
    WriteU8(out.data(), 70, 2);
    wire::writeWideField(out.data(), 72, kBroadcastTextChars, text);
    return out;
}

std::vector<BYTE> BuildBuyGiftRequest(DWORD buyerId, DWORD receiverId, WORD kindId)
{
    std::vector<BYTE> out(kBuyGiftRequestSize, 0);
    WriteU32(out.data(), 0, buyerId);
    WriteU32(out.data(), 4, receiverId);
    WriteU16(out.data(), 8, kindId);
    // One unit; the four fields lie where ReadGiftNotice reads them.
    WriteU16(out.data(), 10, 1);
    return out;
}

std::vector<BYTE> BuildBuyPropertyRequest(DWORD buyerId, DWORD receiverId, WORD kindId)
{
    std::vector<BYTE> out(kBuyPropertyRequestSize, 0);
    WriteU32(out.data(), 0, buyerId);
    WriteU32(out.data(), 4, receiverId);
    WriteU32(out.data(), 40, kindId);
    WriteU16(out.data(), 44, 1);
    WriteU32(out.data(), 48, kBuyModeShop);
    return out;
}

ULONGLONG PurchaseCost(const ItemKind& kind, DWORD count)
{
    // Widened before multiplying, so the product is formed in 64 bits: 3,000,000 times 2,000 gives
    // 6,000,000,000, which would wrap in a DWORD.
    return ULONGLONG(kind.price) * count;
}
