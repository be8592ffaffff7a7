// The item records of main 101 between the room and its game server: the
// item and gift kinds on sale, the player's bag, gifts, the results of using
// and giving items, loudspeaker lines, room counters and the queue length,
// and the item requests the room sends. Each reader checks its size rule
// first; a refused message leaves `out` untouched.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

constexpr WORD SUB_ITEMS_GIFT = 500;
constexpr WORD SUB_ITEMS_PROPERTY_KINDS = 701;
constexpr WORD SUB_ITEMS_BAG = 703;
constexpr WORD SUB_ITEMS_USE = 704;
constexpr WORD SUB_ITEMS_USE_RESULT = 705;
constexpr WORD SUB_ITEMS_BUY_PROPERTY = 706;
constexpr WORD SUB_ITEMS_GIVE_RESULT = 707;
constexpr WORD SUB_ITEMS_BROADCAST = 708;
constexpr WORD SUB_ITEMS_LOUDSPEAKER = 709;
constexpr WORD SUB_ITEMS_DROPPED = 711;
constexpr WORD SUB_ITEMS_REPAINT = 712;
constexpr WORD SUB_ITEMS_GIFT_KINDS = 715;
constexpr WORD SUB_ITEMS_COUNTERS = 716;
constexpr WORD SUB_ITEMS_QUEUE_COUNT = 717;

constexpr size_t kPropertyKindSlots = 22;
constexpr size_t kGiftKindSlots = 15;
constexpr size_t kBagSlots = 22;

// Kinds that carry the player's message: the loudspeaker (104) and the
// room broadcast (123).
constexpr WORD kLoudspeakerKind = 104;
constexpr WORD kBroadcastKind = 123;
// Kinds below this id are gifts, bought with main 101 sub 500.
constexpr WORD kFirstPropertyKind = 101;

// One item kind (sub 701 and sub 715), 220 bytes.
constexpr size_t kItemKindRecordSize = 220;
constexpr size_t kItemNameChars = 12;
constexpr size_t kItemDescriptionChars = 64;
constexpr size_t kItemTipChars = 16;
constexpr size_t kItemImageChars = 10;
static_assert(40 == 16 + 2 * kItemNameChars);
static_assert(168 == 40 + 2 * kItemDescriptionChars);
static_assert(200 == 168 + 2 * kItemTipChars);
static_assert(kItemKindRecordSize == 200 + 20);

struct ItemKind {
    WORD kindId = 0;
    DWORD price = 0;
    DWORD memberPrice = 0;
    DWORD giftValue = 0;
    std::u16string name;
    std::u16string description;
    std::u16string tip;
    std::u16string image;
};
// What `count` pieces of a kind cost at its price: what the shop totals
// and what the player is told a purchase cost.
ULONGLONG PurchaseCost(const ItemKind& kind, DWORD count);

// The message's whole records, at most `slots` of them; a size that is not
// a whole number of records or holds more than the table is refused.
// The image name is "P<id>.bmp" for item kinds, "G<two-digit id>.bmp" for gifts.
bool ReadItemKinds(const BYTE* data, size_t size, size_t slots, bool gifts, std::vector<ItemKind>& out);

// One bag entry (sub 703), 24 bytes.
constexpr size_t kBagRecordSize = 24;
static_assert(kBagRecordSize == 16 + 4 + 4);
struct BagEntry {
    WORD kindId = 0;
    DWORD count = 0;
    double time = 0;
    DWORD value = 0;
};
bool ReadBagEntries(const BYTE* data, size_t size, std::vector<BagEntry>& out);

// A gift given (sub 500), 12 bytes.
constexpr size_t kGiftNoticeSize = 12;
struct GiftNotice {
    DWORD giverId = 0;
    DWORD receiverId = 0;
    WORD kindId = 0;
    WORD count = 0;
};
static_assert(kGiftNoticeSize == 8 + 2 + 2);
bool ReadGiftNotice(const BYTE* data, size_t size, GiftNotice& out);

// An item used (sub 705), 32 bytes.
constexpr size_t kItemUseResultSize = 32;
struct ItemUseResult {
    DWORD result = 0;
    DWORD userId = 0;
    DWORD targetId = 0;
    WORD kindId = 0;
    WORD countUsed = 0;
    DWORD value = 0;
    double time = 0;
};
static_assert(kItemUseResultSize == 24 + sizeof(double));
bool ReadItemUseResult(const BYTE* data, size_t size, ItemUseResult& out);

// An item given (sub 707), exactly 200 bytes.
constexpr size_t kItemGiveResultSize = 200;
constexpr size_t kItemGiveTextChars = 67;
constexpr DWORD kGiveKindKeptByRoom = 2;
struct ItemGiveResult {
    DWORD senderId = 0;
    DWORD receiverId = 0;
    DWORD kindId = 0;
    DWORD giveKind = 0;
    WORD count = 0;
    DWORD value = 0;
    double time = 0;
    bool hasText = false;
    std::u16string text;
};
static_assert(kItemGiveResultSize == 66 + 2 * kItemGiveTextChars);
bool ReadItemGiveResult(const BYTE* data, size_t size, ItemGiveResult& out);

// A loudspeaker line (sub 709): at least the 208 bytes up to its text.
constexpr size_t kLoudspeakerHeadSize = 208;
constexpr BYTE kLoudspeakerSystemLine = 4;
struct LoudspeakerNotice {
    std::u16string senderName;
    BYTE lineKind = 0;
    bool hidden = false;
    std::u16string text;
};
static_assert(kLoudspeakerHeadSize == 206 + 1 + 1);
bool ReadLoudspeakerNotice(const BYTE* data, size_t size, LoudspeakerNotice& out);

// Room counters (sub 716): at least 24 bytes.
constexpr size_t kRoomCountersSize = 24;
struct RoomCounters {
    WORD number = 0;
    DWORD added = 0;
    DWORD people = 0;
    DWORD companions = 0;
    DWORD players = 0;
};
static_assert(kRoomCountersSize == 20 + 4);
bool ReadRoomCounters(const BYTE* data, size_t size, RoomCounters& out);

// The queue length (sub 717), exactly 8 bytes.
constexpr size_t kQueueCountSize = 8;
bool ReadQueueCount(const BYTE* data, size_t size, WORD& out);

// Requests.
constexpr size_t kItemUseRequestSize = 272;
constexpr size_t kItemUseTextChars = 128;
static_assert(kItemUseRequestSize == 16 + 2 * kItemUseTextChars);
// Main 101 sub 704; the text is written for the loudspeaker kind only. The
// count of items to spend (u32 at 12) is the loudspeaker dialog's; the
// room's own use leaves it 0.
std::vector<BYTE> BuildItemUseRequest(DWORD userId, DWORD targetId, WORD kindId, std::u16string_view text,
                                      DWORD count = 0);

constexpr size_t kBroadcastRequestSize = 392;
constexpr size_t kBroadcastTextChars = 160;
static_assert(kBroadcastRequestSize == 72 + 2 * kBroadcastTextChars);
// Main 101 sub 708, for the broadcast kind.
std::vector<BYTE> BuildBroadcastRequest(DWORD userId, std::u16string_view text);

constexpr size_t kBuyGiftRequestSize = 12;
constexpr size_t kBuyPropertyRequestSize = 52;
constexpr DWORD kBuyModeShop = 3;
static_assert(kBuyPropertyRequestSize == 48 + 4);
// A gift (kind below 101) is bought as main 101 sub 500, a property item as
// sub 706; one unit, from the buyer for the receiver.
std::vector<BYTE> BuildBuyGiftRequest(DWORD buyerId, DWORD receiverId, WORD kindId);
std::vector<BYTE> BuildBuyPropertyRequest(DWORD buyerId, DWORD receiverId, WORD kindId);
