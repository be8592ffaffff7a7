// The room's items: the item, gift and bag tables filled from main 101,
// gifts, used and given items, loudspeaker lines, room counters and the
// queue length; records of the wrong size or with too many entries refused
// and changing nothing; and the item requests' bytes.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "ByteOrder.h"
#include "ItemRecords.h"
#include "RecordingBankItemsView.h"
#include "RoomSessionRig.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

// The value's bits go through memcpy into an integer of the same size, so that put, which writes
// integers, can lay down the double unchanged.
void putDouble(Bytes& b, size_t at, double value)
{
    ULONGLONG bits;
    std::memcpy(&bits, &value, 8);
    put(b, at, bits, 8);
}

// `count` 220-byte kind records; kind ids from `firstId`, gift value 10.
Bytes KindRecords(size_t count, WORD firstId, DWORD price = 50)
{
    // Zeroed first, so each byte not written below is 0 and a text shorter than its field ends in
    // NULs.
    Bytes b(count * 220, 0);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = i * 220;
        put(b, at, firstId + i, 2);
        put(b, at + 2, 0xFFFF, 2);
        put(b, at + 4, price, 4);
        // The member price, half the full one: 50 gives the 25 the table test expects.
        put(b, at + 8, price / 2, 4);
        put(b, at + 12, 10, 4);
        testbytes::putText(b, at + 16, u"名字");
        testbytes::putText(b, at + 40, u"说明");
        // A tip that fills its field without a NUL is cut to 15 characters.
        testbytes::putText(b, at + 168, u"0123456789abcdef");
        // The tip's 16 characters take the 32 bytes from 168 to 200, so this non-zero value
        // follows them directly. A reader that ran past the field would bring it into the tip.
        put(b, at + 200, 0xAAAAAAAA, 4);
    }
    return b;
}

// One bag entry as the tests write it; kind 0 with count 0 stands for an empty entry.
struct BagSlot {
    WORD kind;
    DWORD count;
};

// Writes 24 bytes a slot and leaves the number of slots to the caller, so a test can make a bag
// that is too long. Every entry gets time 1.5 and value 7, the empty ones too.
Bytes BagRecords(const std::vector<BagSlot>& slots)
{
    Bytes b(slots.size() * 24, 0);
    for (size_t i = 0; i < slots.size(); ++i) {
        put(b, i * 24, slots[i].kind, 2);
        put(b, i * 24 + 4, slots[i].count, 4);
        putDouble(b, i * 24 + 8, 1.5);
        put(b, i * 24 + 16, 7, 4);
        put(b, i * 24 + 20, 0xBBBBBBBB, 4);
    }
    return b;
}

// Pads the list with empty entries to the bag's 22. The resize would also cut a longer list, which
// is why the refused bag of 23 is built with BagRecords instead.
Bytes FullBag(std::vector<BagSlot> used)
{
    used.resize(22, BagSlot {0, 0});
    return BagRecords(used);
}

// The 12-byte gift notice: giver at 0, receiver at 4, then kind and count as 16-bit numbers at 8
// and 10.
Bytes GiftBytes(DWORD giver, DWORD receiver, WORD kind, WORD count)
{
    Bytes b(12, 0);
    put(b, 0, giver, 4);
    put(b, 4, receiver, 4);
    put(b, 8, kind, 2);
    put(b, 10, count, 2);
    return b;
}

// The 32-byte answer to a used item. The 99 at 16 and the 2.25 at 24 are the new value and time
// the bag entry is expected to take over; they differ from the 7 and 1.5 of BagRecords so that the
// change shows.
Bytes UseResult(DWORD result, DWORD user, WORD kind, WORD used)
{
    Bytes b(32, 0);
    put(b, 0, result, 4);
    put(b, 4, user, 4);
    put(b, 8, 5, 4);
    put(b, 12, kind, 2);
    put(b, 14, used, 2);
    put(b, 16, 99, 4);
    putDouble(b, 24, 2.25);
    return b;
}

// The 200-byte record of a given item. The giver is fixed at 2000, someone other than the player,
// and a test that needs another giver overwrites offset 0. The kind is four bytes wide here, not
// two as in a gift, so an id above 0xFFFF can be written. The mark at 64 is set together with the
// text at 66 and both stay 0 without one.
Bytes GiveResult(DWORD receiver, DWORD kind, WORD count, DWORD giveKind, std::u16string_view text = {})
{
    Bytes b(200, 0);
    put(b, 0, 2000, 4);
    put(b, 4, receiver, 4);
    put(b, 40, kind, 4);
    put(b, 44, giveKind, 4);
    put(b, 48, count, 2);
    put(b, 52, 66, 4);
    putDouble(b, 56, 3.5);
    if (!text.empty()) {
        put(b, 64, 1, 2);
        testbytes::putText(b, 66, text);
    }
    return b;
}

// A fixed part of 208 bytes, with the name at 36 and the kind and hidden bytes at its end, then
// the text appended after it. The record's length therefore varies with the text, and 207 bytes is
// one short of the fixed part.
Bytes Loudspeaker(std::u16string_view name, BYTE kind, BYTE hidden, std::u16string_view text)
{
    Bytes b(208, 0);
    testbytes::putText(b, 36, name);
    put(b, 206, kind, 1);
    put(b, 207, hidden, 1);
    Bytes t = testbytes::text(text);
    b.insert(b.end(), t.begin(), t.end());
    return b;
}

// The number names the counter line and `added` goes into a running total kept by the session; the
// other three are shown as they come.
Bytes Counters(WORD number, DWORD added, DWORD a, DWORD b2, DWORD c)
{
    Bytes b(24, 0);
    put(b, 6, number, 2);
    put(b, 8, added, 4);
    put(b, 12, a, 4);
    put(b, 16, b2, 4);
    put(b, 20, c, 4);
    return b;
}

// A served room whose player is user 1000, with property kinds 101 to 122, gift kinds 1 to 15, and
// a bag holding 101 five times, 104 twice and 123 once in entries 0 to 2. Entries 3 to 21 are
// empty.
struct ItemRoom {
    ItemRoom()
    {
        rig.ServeRoom();
        rig.session.SetBankItemsView(&bag);
        rig.Deliver(101, 701, KindRecords(22, 101));
        rig.Deliver(101, 715, KindRecords(15, 1));
        rig.Deliver(101, 703, FullBag({{101, 5}, {104, 2}, {123, 1}}));
        // Setting up leaves its own relays and view events behind; they are dropped so that a test
        // compares just what it caused itself.
        rig.client.calls.clear();
        bag.events.clear();
        rig.view.events.clear();
    }
    // Needs an own user, which the constructor's ServeRoom provides. The reference is to the
    // session's record, so a test can also set a starting value through it.
    tagUserData& Own() { return *rig.session.GetOwnUser()->GetRecord(); }
    // The index counts from 0 and must stay below 22, since GetParcelItem gives null beyond the
    // bag and the result is dereferenced unchecked.
    const BagEntry& Slot(WORD index) { return *rig.session.GetParcelItem(index); }
    // Looks for the exact text the client recorder writes, such as "relay 101/500", anywhere among
    // the calls since the last clear.
    bool Relayed(WORD sub) const
    {
        const std::string line = "relay 101/" + std::to_string(sub);
        for (const auto& call : rig.client.calls)
            if (call == line)
                return true;
        return false;
    }

    RoomSessionRig rig;
    RecordingBankItemsView bag;
};

} // namespace

TEST(RoomItemTables, KindsGiftsAndTheBagAreFilledFromTheirRecords)
{
    RoomSessionRig rig;
    rig.ServeRoom();
    RecordingBankItemsView bag;
    rig.session.SetBankItemsView(&bag);
    ASSERT_TRUE(rig.Deliver(101, 701, KindRecords(22, 101)));
    ASSERT_TRUE(rig.Deliver(101, 715, KindRecords(15, 1)));
    ASSERT_TRUE(rig.Deliver(101, 703, FullBag({{101, 5}})));
    EXPECT_EQ(bag.events, (std::vector<std::string> {"place bag", "create bag", "bag page"}));

    EXPECT_EQ(rig.session.CountPropertyKinds(), 22u);
    EXPECT_EQ(rig.session.CountGiftKinds(), 15u);
    // Tables are indexed from 0, so index 3 is the fourth kind: 101 + 3 = 104.
    const ItemKind* kind = rig.session.GetPropertyKind(3);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->kindId, 104);
    EXPECT_EQ(kind->price, 50u);
    EXPECT_EQ(kind->memberPrice, 25u);
    EXPECT_EQ(kind->giftValue, 10u);
    EXPECT_EQ(kind->name, u"名字");
    EXPECT_EQ(kind->description, u"说明");
    EXPECT_EQ(kind->tip, u"0123456789abcde");
    // The image name is made from the kind id and not read from the record. A gift's id is padded
    // to two digits, so kind 1 gives G01.
    EXPECT_EQ(kind->image, u"P104.bmp");
    EXPECT_EQ(rig.session.GetGiftKind(0)->image, u"G01.bmp");
    EXPECT_EQ(rig.session.GetGiftKind(14)->image, u"G15.bmp");
    EXPECT_EQ(rig.session.GetPropertyKind(22), nullptr);
    EXPECT_EQ(rig.session.GetGiftKind(15), nullptr);
    EXPECT_EQ(rig.session.GetParcelItem(22), nullptr);
    // FindKind searches by id through both tables and finds gift kind 3; FindPropertyKind leaves
    // the gifts out, so the same id gives null.
    EXPECT_EQ(rig.session.FindKind(3)->kindId, 3);
    EXPECT_EQ(rig.session.FindPropertyKind(3), nullptr);
    EXPECT_EQ(rig.session.FindKind(200), nullptr);
    const BagEntry* entry = rig.session.GetParcelItem(0);
    EXPECT_EQ(entry->kindId, 101);
    EXPECT_EQ(entry->count, 5u);
    // Exact comparison holds because 1.5 has an exact binary form, as have the 2.25 and 3.5 used
    // further down.
    EXPECT_EQ(entry->time, 1.5);
    EXPECT_EQ(entry->value, 7u);
    // Each is also the game client's to see.
    EXPECT_EQ(rig.client.calls, (std::vector<std::string> {"relay 101/701", "relay 101/715", "relay 101/703"}));

    // Fewer whole records fill the leading entries; the rest are empty.
    ASSERT_TRUE(rig.Deliver(101, 701, KindRecords(2, 300)));
    // The count follows the last record delivered, so entry 2 of the earlier 22 can no longer be
    // reached.
    EXPECT_EQ(rig.session.CountPropertyKinds(), 2u);
    EXPECT_EQ(rig.session.GetPropertyKind(2), nullptr);
}

TEST(RoomItemTables, HostileCountsAndSizesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        WORD sub;
        Bytes data;
    };
    // Most sizes miss the accepted one by a single byte or a single record. The 23 item kinds come
    // to 5060 bytes, below the 5121 of the client's limit cases, so it is the number of records
    // that gets them refused.
    const Case cases[] = {
        {"23 item kinds", 701, KindRecords(23, 1)},
        {"a kind record cut short", 701, [] { Bytes b = KindRecords(22, 1); b.pop_back(); return b; }()},
        {"16 gift kinds", 715, KindRecords(16, 1)},
        {"a gift kind and a byte", 715, [] { Bytes b = KindRecords(1, 1); b.push_back(0); return b; }()},
        {"23 bag entries", 703, BagRecords(std::vector<BagSlot>(23, BagSlot {9, 9}))},
        {"a bag entry cut short", 703, [] { Bytes b = BagRecords({{9, 9}}); b.resize(20); return b; }()},
        {"a short gift", 500, Bytes(11, 0)},
        {"a short use result", 705, Bytes(31, 1)},
        {"a give result of 199", 707, Bytes(199, 0)},
        {"a give result of 201", 707, Bytes(201, 0)},
        {"a short loudspeaker line", 709, Bytes(207, 0)},
        {"short counters", 716, Bytes(23, 1)},
        // More than the game client can be given, which the room would
        // otherwise act on before the client refused it.
        {"counters beyond the client's limit", 716, Bytes(5121, 1)},
        {"a loudspeaker line beyond the client's limit", 709, [] { Bytes b = Loudspeaker(u"a", 1, 0, u"b"); b.resize(5121, 0x41); return b; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh room, so a change made by one can't spoil or hide the result of
        // the next.
        ItemRoom room;
        EXPECT_FALSE(room.rig.Deliver(101, c.sub, c.data));
        EXPECT_EQ(room.rig.session.CountPropertyKinds(), 22u);
        EXPECT_EQ(room.rig.session.CountGiftKinds(), 15u);
        EXPECT_EQ(room.Slot(0).kindId, 101);
        EXPECT_EQ(room.Slot(0).count, 5u);
        EXPECT_EQ(room.Own().dwGiftValue, 0u);
        // A refused record must not reach the game client or either view, so all three logs stay
        // empty.
        EXPECT_TRUE(room.rig.client.calls.empty());
        EXPECT_TRUE(room.bag.events.empty());
        EXPECT_TRUE(room.rig.view.events.empty());
    }
}

TEST(RoomItemGifts, GiftsRaiseTheGiftValueOfTheReceiver)
{
    ItemRoom room;
    room.rig.UserComes(4242, 0xFFFF, 0xFFFF, 1, u"xm");
    // Three units of a kind worth 10 to the player.
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(4242, 1000, 3, 3)));
    // Count times the kind's gift value: 3 x 10 = 30. The lobby's copy of the player's charm has
    // to move with it.
    EXPECT_EQ(room.Own().dwGiftValue, 30u);
    EXPECT_EQ(room.rig.lobbyUser.charmValue, 30u);
    EXPECT_TRUE(room.rig.view.Saw("user panel"));
    // From the player to a user of the room.
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(1000, 4242, 104, 2)));
    // Kind 104 is a property kind, so gifts are valued from both tables: 2 x 10 = 20.
    EXPECT_EQ(room.rig.session.Users().FindByUserId(4242)->GetRecord()->dwGiftValue, 20u);
    // An unknown kind or a gift between others changes nothing.
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(4242, 1000, 99, 3)));
    // User 3000 never came into this room. The notice is still well formed, so Deliver reports it
    // handled.
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(4242, 3000, 3, 3)));
    EXPECT_EQ(room.Own().dwGiftValue, 30u);
    EXPECT_TRUE(room.Relayed(500));

    // The value stops at its largest rather than wrapping round.
    room.Own().dwGiftValue = 0xFFFFFFF0u;
    // 65535 x 10 on top of 0xFFFFFFF0 passes 32 bits; plain addition would leave 655334.
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(4242, 1000, 3, 0xFFFF)));
    EXPECT_EQ(room.Own().dwGiftValue, 0xFFFFFFFFu);
    EXPECT_EQ(room.rig.lobbyUser.charmValue, 0xFFFFFFFFu);
}

// Once the server has carried out a purchase of the player's, the chat
// tells him what he bought, for whom, what it cost (50 a piece here) and
// the charm it added; gifts and
// items between others, or given to him, say nothing here.
TEST(RoomItemGifts, ThePlayersPurchasesAreToldInTheChat)
{
    ItemRoom room;
    room.rig.UserComes(4242, 0xFFFF, 0xFFFF, 1, u"xm");
    // Drops the events of the user's arrival before the lines are gathered.
    room.rig.view.events.clear();
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(1000, 1000, 3, 1)));
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(1000, 4242, 3, 2)));
    // User 5555 is not in the room, so there is no name to show and the line falls back on the ID.
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(1000, 5555, 3, 1)));
    EXPECT_TRUE(room.rig.Deliver(101, 500, GiftBytes(4242, 1000, 3, 1)));
    Bytes bought = GiveResult(1000, 101, 1, 1);
    // Replaces the fixed giver 2000 with the player, which turns the given item into his own
    // purchase. The same record with giver 2000 follows and must add no line.
    put(bought, 0, 1000, 4);
    EXPECT_TRUE(room.rig.Deliver(101, 707, bought));
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 101, 1, 1)));
    // Other events, such as the panel's refresh, are logged among the lines, so just those
    // beginning with "system " are compared, in order.
    std::vector<std::string> lines;
    for (const std::string& event : room.rig.view.events)
        if (event.rfind("system ", 0) == 0)
            lines.push_back(event);
    // Five notices and one repeat of the item give four lines. Two units cost 2 x 50 = 100 and add
    // 2 x 10 = 20 charm; a property the player buys for himself is told without any charm.
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "system 购买成功：1 个名字，花费 50，魅力值增加 10",
                         "system 赠送成功：2 个名字 已送给 xm，花费 100，对方魅力值增加 20",
                         "system 赠送成功：1 个名字 已送给 ID 5555，花费 50，对方魅力值增加 10",
                         "system 购买成功：1 个名字，花费 50",
                     }));
}

TEST(RoomItemUse, AUsedItemLowersItsBagCountAndFreesTheWaitingMessage)
{
    ItemRoom room;
    // This text waits in the session for the item that will carry it, and has to outlast a failed
    // use so that it can be tried again.
    room.rig.session.SetItemMessage(u"大家好");
    // Result 0 changes nothing but is passed on.
    EXPECT_TRUE(room.rig.Deliver(101, 705, UseResult(0, 1000, 104, 1)));
    EXPECT_EQ(room.Slot(1).count, 2u);
    EXPECT_EQ(room.rig.session.ItemMessage(), u"大家好");
    EXPECT_TRUE(room.Relayed(705));

    EXPECT_TRUE(room.rig.Deliver(101, 705, UseResult(1, 1000, 104, 1)));
    // Entry 1 held two of kind 104, so one remains; value and time are replaced by the record's,
    // not added to.
    EXPECT_EQ(room.Slot(1).count, 1u);
    EXPECT_EQ(room.Slot(1).value, 99u);
    EXPECT_EQ(room.Slot(1).time, 2.25);
    EXPECT_EQ(room.rig.session.ItemMessage(), u"");
    EXPECT_EQ(room.bag.events, (std::vector<std::string> {"bag page"}));

    // More used than owned leaves none rather than wrapping round.
    EXPECT_TRUE(room.rig.Deliver(101, 705, UseResult(1, 1000, 101, 9)));
    // Five owned less nine used would wrap to 0xFFFFFFFC in unsigned arithmetic.
    EXPECT_EQ(room.Slot(0).count, 0u);
    // Another user's use leaves the bag.
    EXPECT_TRUE(room.rig.Deliver(101, 705, UseResult(1, 4242, 123, 1)));
    EXPECT_EQ(room.Slot(2).count, 1u);

    // Without an own user it is neither handled nor passed on.
    RoomSessionRig empty;
    EXPECT_TRUE(empty.Deliver(101, 705, UseResult(1, 1000, 101, 1)));
    EXPECT_TRUE(empty.client.calls.empty());
}

TEST(RoomItemGive, AGivenItemJoinsTheBagOrItsTextTheChat)
{
    ItemRoom room;
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 101, 4, 1)));
    // The count is added to what is there, 5 + 4 = 9, while value and time are overwritten.
    EXPECT_EQ(room.Slot(0).count, 9u);
    EXPECT_EQ(room.Slot(0).value, 66u);
    EXPECT_EQ(room.Slot(0).time, 3.5);
    EXPECT_TRUE(room.Relayed(707));
    // A kind the bag lacks takes the first empty entry.
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 130, 2, 1)));
    // Entries 0 to 2 are taken, so 130 lands in entry 3. It is in neither kind table, and the bag
    // takes it all the same.
    EXPECT_EQ(room.Slot(3).kindId, 130);
    EXPECT_EQ(room.Slot(3).count, 2u);
    // Give kind 2 is the room's alone.
    room.rig.client.calls.clear();
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 101, 1, 2)));
    EXPECT_EQ(room.Slot(0).count, 10u);
    EXPECT_TRUE(room.rig.client.calls.empty());
    // A text goes to the chat and leaves the bag.
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 101, 1, 1, u"送你一朵花")));
    EXPECT_EQ(room.Slot(0).count, 10u);
    EXPECT_TRUE(room.rig.view.Saw("system 送你一朵花"));
    // Counts stop at their largest; a kind id beyond 16 bits names no entry.
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 0x10065, 1, 1)));
    EXPECT_EQ(room.Slot(0).count, 10u);
    EXPECT_EQ(room.Slot(4).kindId, 0);
    // GetParcelItem hands out const entries, so the cast is what lets the test start just below
    // the limit. Adding 9 to 0xFFFFFFFE would wrap to 7.
    const_cast<BagEntry&>(room.Slot(0)).count = 0xFFFFFFFEu;
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 101, 9, 1)));
    EXPECT_EQ(room.Slot(0).count, 0xFFFFFFFFu);

    // A full bag takes no new kind.
    std::vector<BagSlot> full;
    // Kinds 101 to 122 fill every entry, leaving no empty one for kind 200; the give is handled
    // but replaces nothing.
    for (WORD k = 0; k < 22; ++k)
        full.push_back({static_cast<WORD>(101 + k), 1});
    ASSERT_TRUE(room.rig.Deliver(101, 703, BagRecords(full)));
    EXPECT_TRUE(room.rig.Deliver(101, 707, GiveResult(1000, 200, 1, 1)));
    for (WORD i = 0; i < 22; ++i)
        EXPECT_EQ(room.Slot(i).kindId, 101 + i);
}

TEST(RoomItemLines, LoudspeakerCountersAndQueue)
{
    ItemRoom room;
    EXPECT_TRUE(room.rig.Deliver(101, 709, Loudspeaker(u"小明", 1, 0, u"大家好")));
    EXPECT_TRUE(room.rig.Deliver(101, 709, Loudspeaker(u"系统", 4, 0, u"维护通知")));
    EXPECT_TRUE(room.rig.Deliver(101, 709, Loudspeaker(u"隐身", 1, 1, u"看不见")));
    // Kind 1 is shown under the sender's name, kind 4 as a system line without it, and the line
    // with its hidden byte set is not shown at all. All three are still relayed to the client.
    EXPECT_EQ(room.rig.view.events,
              (std::vector<std::string> {"message 小明 /:64：大家好", "system 维护通知"}));
    EXPECT_EQ(room.rig.client.calls.size(), 3u);

    room.rig.view.events.clear();
    EXPECT_TRUE(room.rig.Deliver(101, 716, Counters(3, 5, 10, 20, 30)));
    EXPECT_TRUE(room.rig.Deliver(101, 716, Counters(4, 7, 11, 21, 0xFFFFFFFF)));
    // The total runs on between records: 5, then 5 + 7 = 12. The last counter is printed unsigned,
    // so 0xFFFFFFFF doesn't become -1.
    EXPECT_EQ(room.rig.view.events, (std::vector<std::string> {"system 3:人10, 陪20, 玩30, 总5",
                                                                "system 4:人11, 陪21, 玩4294967295, 总12"}));

    room.rig.client.calls.clear();
    Bytes queue(8, 0);
    put(queue, 2, 17, 2);
    EXPECT_TRUE(room.rig.Deliver(101, 717, queue));
    EXPECT_EQ(room.rig.session.QueueCount(), 17);
    // One byte too many: the record is ignored and the count stays 17, although Deliver returns
    // true, unlike the refused sizes tested above.
    Bytes odd(9, 0);
    put(odd, 2, 99, 2);
    EXPECT_TRUE(room.rig.Deliver(101, 717, odd));
    EXPECT_EQ(room.rig.session.QueueCount(), 17);
    EXPECT_TRUE(room.rig.Deliver(101, 712));
    EXPECT_TRUE(room.rig.Deliver(101, 711));
    // The queue length and the two notices without data stay within the room and are not relayed.
    EXPECT_TRUE(room.rig.client.calls.empty());
    EXPECT_EQ(room.bag.events, (std::vector<std::string> {"repaint", "repaint"}));
}

TEST(RoomItemRequests, TheRequestsCarryTheirExactBytes)
{
    const Bytes speaker = BuildItemUseRequest(1000, 4242, 104, u"喇叭");
    ASSERT_EQ(speaker.size(), 272u);
    // The text field runs from 16 to the end, 256 bytes or 128 characters with the NUL. The count
    // at 12 stays 0 when the caller gives none.
    Bytes expected(272, 0);
    put(expected, 0, 1000, 4);
    put(expected, 4, 4242, 4);
    put(expected, 8, 104, 2);
    testbytes::putText(expected, 16, u"喇叭");
    EXPECT_EQ(speaker, expected);
    // Another kind carries no text; a long text keeps 127 characters.
    Bytes plain(272, 0);
    put(plain, 0, 1000, 4);
    put(plain, 4, 4242, 4);
    put(plain, 8, 101, 2);
    EXPECT_EQ(BuildItemUseRequest(1000, 4242, 101, u"喇叭"), plain);
    // The loudspeaker dialog's count of items to spend.
    Bytes counted = expected;
    put(counted, 12, 3, 4);
    EXPECT_EQ(BuildItemUseRequest(1000, 4242, 104, u"喇叭", 3), counted);
    const Bytes longText = BuildItemUseRequest(1, 2, 104, std::u16string(300, u'x'));
    // Characters 0 to 126 are the 127 kept, and position 127 holds the NUL.
    EXPECT_EQ(ReadU16(longText.data(), 16 + 2 * 126), u'x');
    EXPECT_EQ(ReadU16(longText.data(), 16 + 2 * 127), 0);

    Bytes broadcast(392, 0);
    put(broadcast, 0, 1000, 4);
    put(broadcast, 68, 1, 1);
    put(broadcast, 69, 2, 1);
    put(broadcast, 70, 2, 1);
    testbytes::putText(broadcast, 72, u"全服");
    EXPECT_EQ(BuildBroadcastRequest(1000, u"全服"), broadcast);
    // From 72 to 392 there is room for 160 characters, so 159 are kept and the last position is
    // the NUL.
    const Bytes longBroadcast = BuildBroadcastRequest(1, std::u16string(300, u'y'));
    EXPECT_EQ(ReadU16(longBroadcast.data(), 72 + 2 * 158), u'y');
    EXPECT_EQ(ReadU16(longBroadcast.data(), 72 + 2 * 159), 0);

    // The same layout as the gift notice of GiftBytes, with a count of 1.
    Bytes gift(12, 0);
    put(gift, 0, 1000, 4);
    put(gift, 4, 4242, 4);
    put(gift, 8, 7, 2);
    put(gift, 10, 1, 2);
    EXPECT_EQ(BuildBuyGiftRequest(1000, 4242, 7), gift);
    Bytes property(52, 0);
    put(property, 0, 1000, 4);
    put(property, 4, 4242, 4);
    put(property, 40, 101, 4);
    put(property, 44, 1, 2);
    put(property, 48, 3, 4);
    EXPECT_EQ(BuildBuyPropertyRequest(1000, 4242, 101), property);
}

TEST(RoomItemRequests, UsingABagSlotSendsTheRequestOfItsKind)
{
    ItemRoom room;
    room.rig.session.SetItemMessage(u"你好");
    // Slots count from 1 here, unlike GetParcelItem: slot 1 is entry 0, kind 101. Slots 0 and 23
    // therefore lie just outside the bag of 22.
    room.rig.session.UseItem(4242, 1);
    room.rig.session.UseItem(1, 2);
    room.rig.session.UseItem(4242, 3);
    // Cancelled target, an empty slot or a slot off the bag: nothing.
    room.rig.session.UseItem(0, 1);
    room.rig.session.UseItem(4242, 0);
    room.rig.session.UseItem(4242, 23);
    const auto uses = room.rig.socket.SentWith(101, 704);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].data, BuildItemUseRequest(1000, 4242, 101, u""));
    // The call named target 1, yet the request for kind 104 carries the player's own id, 1000.
    EXPECT_EQ(uses[1].data, BuildItemUseRequest(1000, 1000, 104, u"你好"));
    const auto broadcasts = room.rig.socket.SentWith(101, 708);
    ASSERT_EQ(broadcasts.size(), 1u);
    // Kind 123 goes out as a broadcast under 708 instead of a use request. The text is still there
    // after the request before it, because sending doesn't clear it; a successful use result does.
    EXPECT_EQ(broadcasts[0].data, BuildBroadcastRequest(1000, u"你好"));
}
