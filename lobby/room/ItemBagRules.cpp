/*
 * Answers the item windows' questions from the room's item tables and keeps no state of its own.
 * The property click and the count text look up the kind at an index, then walk the bag's slots
 * for the first entry of that kind, which alone decides the answer. The remaining functions need
 * only the kind tables, a kind id, a number or a text.
 */
#include "ItemBagRules.h"

#include "ItemRecords.h"
#include "RoomSession.h"

namespace {

constexpr WORD kSmallSpeakers[] = {103, 104, 105};
constexpr WORD kArenaKinds[] = {107, 120, 121, 122};

template <size_t N>
bool among(const WORD (&kinds)[N], WORD kindId)
{
    for (WORD kind : kinds)
        if (kind == kindId)
            return true;
    return false;
}

// The room sells nothing until its first item kind is there.
bool roomOffersItems(const RoomSession& room)
{
    const ItemKind* first = room.GetPropertyKind(0);
    return first != nullptr && first->kindId != 0;
}

} // namespace

WORD BagPageCount(size_t kinds)
{
    // Rounds up: 5 kinds give 9 / 5 = 1 page, 6 give 10 / 5 = 2, and none give 0.
    return static_cast<WORD>((kinds + kSlotsPerPage - 1) / kSlotsPerPage);
}

BagClick PropertyClick(const RoomSession& room, WORD index)
{
    if (index >= kPropertyKindSlots)
        return GiftClick(room, index);
    const ItemKind* kind = room.GetPropertyKind(index);
    if (kind == nullptr || kind->kindId == 0)
        return BagClick::Nothing;
    for (WORD slot = 0; slot < kBagSlots; ++slot) {
        const BagEntry* entry = room.GetParcelItem(slot);
        if (entry == nullptr || entry->kindId != kind->kindId)
            continue;
        // The broadcast kind gets the menu even at a count of 0, as long as the bag has an entry
        // for it.
        if (entry->count > 0 || kind->kindId == kBroadcastKind)
            return BagClick::Menu;
        return BagClick::BuyWithEntry;
    }
    return roomOffersItems(room) ? BagClick::BuyWithoutEntry : BagClick::Nothing;
}

BagClick GiftClick(const RoomSession& room, WORD index)
{
    if (index >= kGiftKindSlots || !roomOffersItems(room))
        return BagClick::Nothing;
    const ItemKind* gift = room.GetGiftKind(index);
    return gift != nullptr && gift->kindId != 0 ? BagClick::BuyWithoutEntry : BagClick::Nothing;
}

std::u16string OwnedCountText(const RoomSession& room, WORD index)
{
    const ItemKind* kind = index < kPropertyKindSlots ? room.GetPropertyKind(index) : nullptr;
    if (kind == nullptr || kind->kindId == 0)
        return {};
    for (WORD slot = 0; slot < kBagSlots; ++slot) {
        const BagEntry* entry = room.GetParcelItem(slot);
        if (entry == nullptr || entry->kindId != kind->kindId)
            continue;
        if (entry->count == 0)
            return {};
        const std::string digits = std::to_string(entry->count);
        // The digits are plain ASCII, so each char widens to one UTF-16 unit unchanged.
        return std::u16string(digits.begin(), digits.end());
    }
    return {};
}

ItemUse ItemUseOf(WORD kindId)
{
    if (kindId == 0)
        return ItemUse::Nothing;
    if (among(kSmallSpeakers, kindId) || kindId == kBroadcastKind)
        return ItemUse::Loudspeaker;
    if (among(kArenaKinds, kindId))
        return ItemUse::ArenaNotice;
    if (kindId == kDirectUseKind)
        return ItemUse::DirectUse;
    // Any id not matched above ends here, unknown ones included, so a kind with other behaviour
    // needs its test before this line.
    return ItemUse::AutoNotice;
}

WORD LoudspeakerKindOf(WORD kindId)
{
    return among(kSmallSpeakers, kindId) ? kLoudspeakerKind : kindId;
}

int LoudspeakerItemCount(std::u16string_view text)
{
    // The size counts UTF-16 units, so 15 characters that each take a surrogate pair make 30 units
    // and need two items.
    return text.empty() ? 0 : static_cast<int>(text.size() / 30 + 1);
}
