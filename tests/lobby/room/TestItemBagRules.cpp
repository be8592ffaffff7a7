// The item bag's and loudspeaker's rules over the room's tables: pages of a
// row, what a click on a slot opens, what "使用" does per kind, and the
// loudspeaker's item count.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "ItemBagRules.h"
#include "ItemRecords.h"
#include "RoomSessionRig.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

// Checks the item bag rules against a session whose tables arrive as messages. The helpers build
// raw byte tables of item kinds and owned entries, BagRoom delivers them to a session rig, and the
// tests then ask the rule functions about a slot index in that session. An index is a position in
// the delivered kinds, not an item id. The tests for page counts, use per kind and loudspeaker
// cost need no room.
Bytes Kinds(size_t count, WORD firstId)
{
    Bytes b(count * 220, 0);
    for (size_t i = 0; i < count; ++i)
        put(b, i * 220, firstId + i, 2);
    return b;
}

// The bag table is always 22 entries of 24 bytes, with the id at 0 and the number owned at 4. A
// shorter list is padded with zero entries and a longer one cut, so no write passes the buffer.
Bytes Bag(std::vector<std::pair<WORD, DWORD>> slots)
{
    slots.resize(22, {0, 0});
    Bytes b(22 * 24, 0);
    for (size_t i = 0; i < slots.size(); ++i) {
        put(b, i * 24, slots[i].first, 2);
        put(b, i * 24 + 4, slots[i].second, 4);
    }
    return b;
}

// A count of zero skips that table's message altogether, so the session never receives it, which
// differs from receiving an empty one.
struct BagRoom {
    BagRoom(size_t propertyKinds, size_t giftKinds)
    {
        rig.ServeRoom();
        if (propertyKinds)
            rig.Deliver(101, 701, Kinds(propertyKinds, 102));
        if (giftKinds)
            rig.Deliver(101, 715, Kinds(giftKinds, 1));
        // Kinds 102 to 123: 102 owned, 103 owned with none left, 123 with none left.
        rig.Deliver(101, 703, Bag({{102, 3}, {103, 0}, {123, 0}}));
    }
    RoomSessionRig rig;
};

TEST(ItemBag, RowsPageByFive)
{
    // 22 slots fill four pages and leave two over, so a fifth page is needed; 15 divide evenly and
    // add none.
    EXPECT_EQ(BagPageCount(22), 5);
    EXPECT_EQ(BagPageCount(15), 3);
    EXPECT_EQ(BagPageCount(5), 1);
    EXPECT_EQ(BagPageCount(0), 0);
}

TEST(ItemBag, AnItemSlotShowsTheNumberOwnedOrNothing)
{
    BagRoom room(22, 0);
    const struct {
        const char* name;
        WORD index;
        const char16_t* text;
    } cases[] = {
        {"three owned", 0, u"3"},
        {"an entry with none left", 1, u""},
        {"a kind never bought", 2, u""},
        {"the big loudspeaker with none left", 21, u""},
        {"past the item kinds", 22, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnedCountText(room.rig.session, c.index), std::u16string(c.text)) << c.name;
}

TEST(ItemBag, AClickOpensWhatTheEntryAllows)
{
    BagRoom room(22, 15);
    const RoomSession& s = room.rig.session;
    EXPECT_EQ(PropertyClick(s, 0), BagClick::Menu);             // 102, three owned
    EXPECT_EQ(PropertyClick(s, 1), BagClick::BuyWithEntry);     // 103, none left
    // Slot 21 is id 102 + 21 = 123. It has none left, just like 103, yet does not lead to buying.
    EXPECT_EQ(PropertyClick(s, 21), BagClick::Menu);            // 123 always has its menu
    EXPECT_EQ(PropertyClick(s, 2), BagClick::BuyWithoutEntry);  // 104, never owned
    // Five pages of five make 25 slots, so indexes 22 to 24 can be clicked but have no kind behind
    // them.
    EXPECT_EQ(PropertyClick(s, 22), BagClick::Nothing);         // the last page's empty slots
    EXPECT_EQ(PropertyClick(s, 24), BagClick::Nothing);
    EXPECT_EQ(GiftClick(s, 0), BagClick::BuyWithoutEntry);
    EXPECT_EQ(GiftClick(s, 14), BagClick::BuyWithoutEntry);
    EXPECT_EQ(GiftClick(s, 15), BagClick::Nothing);
}

TEST(ItemBag, WithoutItemKindsNothingIsSold)
{
    BagRoom room(0, 15);
    // The 15 gift kinds were delivered, yet a gift click is refused while the item kinds are
    // absent.
    EXPECT_EQ(GiftClick(room.rig.session, 0), BagClick::Nothing);
    EXPECT_EQ(PropertyClick(room.rig.session, 0), BagClick::Nothing);
}

TEST(ItemBag, UseDependsOnTheKind)
{
    const struct {
        WORD kind;
        ItemUse use;
        WORD speaker;
    } cases[] = {
        {103, ItemUse::Loudspeaker, 104}, {104, ItemUse::Loudspeaker, 104}, {105, ItemUse::Loudspeaker, 104},
        {123, ItemUse::Loudspeaker, 123}, {107, ItemUse::ArenaNotice, 107}, {122, ItemUse::ArenaNotice, 122},
        {119, ItemUse::DirectUse, 119},   {101, ItemUse::AutoNotice, 101},  {0, ItemUse::Nothing, 0},
    };
    // Kinds 103 to 105 all map to loudspeaker 104; the other kinds listed map to themselves.
    for (const auto& c : cases) {
        EXPECT_EQ(ItemUseOf(c.kind), c.use) << c.kind;
        EXPECT_EQ(LoudspeakerKindOf(c.kind), c.speaker) << c.kind;
    }
}

TEST(Loudspeaker, OneItemForEachStarted30Characters)
{
    EXPECT_EQ(LoudspeakerItemCount(u""), 0);
    EXPECT_EQ(LoudspeakerItemCount(std::u16string(29, u'字')), 1);
    // For a text that is not empty the count is length / 30 + 1, so exactly 30 characters already
    // cost a second item and 90 cost four.
    EXPECT_EQ(LoudspeakerItemCount(std::u16string(30, u'字')), 2);
    EXPECT_EQ(LoudspeakerItemCount(std::u16string(90, u'a')), 4);
    // Emoticons count by their text.
    EXPECT_EQ(LoudspeakerItemCount(u"/得意"), 1);
}

} // namespace
