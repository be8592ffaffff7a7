// The user list's rules without a window: the status icon of a user, the
// texts of the columns, the order of two users under a column and the
// merge of arriving users into rows in that order.
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ArrivalMerge.h"
#include "UserListOrder.h"

namespace {

// The game id is the user id plus 100000, so a test can tell which of the two a column shows:
// User(42) reads 100042. Fields not set here keep the defaults of tagUserData, and the tests lean
// on them: a fresh user sits at no table, and two fresh users differ in their ids alone.
tagUserData User(DWORD userId, BYTE status = US_FREE)
{
    tagUserData user;
    user.dwUserID = userId;
    user.dwGameID = userId + 100000;
    user.cbUserStatus = status;
    return user;
}

} // namespace

// The icon number is row * 6 + column. The status picks the column 0 to 5; friend, unwelcome,
// member, administrator or the marked right pick the row.
TEST(UserListOrder, StatusIconTakesItsRowFromWhoTheUserIsAndItsColumnFromTheStatus)
{
    struct Case {
        const char* what;
        DWORD userRight;
        BYTE relation;
        BYTE masterOrder;
        BYTE memberOrder;
        BYTE status;
        int icon;
    };
    // Worked through: an unwelcome user who plays is row 2, column 4, so 2 * 6 + 4 = 16, although
    // the member order 2 alone would give row 5. The last case also sets a relation and a master
    // order, and the marked right still wins with row 7.
    const Case cases[] = {
        {"free", 0, 0, 0, 0, US_FREE, 0},
        {"seated", 0, 0, 0, 0, US_SIT, 1},
        {"ready", 0, 0, 0, 0, US_READY, 2},
        {"status 4 shows ready", 0, 0, 0, 0, 4, 2},
        {"looking on", 0, 0, 0, 0, US_LOOKON, 3},
        {"playing", 0, 0, 0, 0, US_PLAY, 4},
        {"offline", 0, 0, 0, 0, US_OFFLINE, 5},
        {"friend", 0, 1, 0, 2, US_FREE, 6},
        {"unwelcome before a member", 0, 2, 0, 2, US_PLAY, 16},
        {"member order 2", 0, 0, 0, 2, US_READY, 5 * 6 + 2},
        {"administrator before a member", 0, 0, 1, 3, US_FREE, 9 * 6},
        {"marked right before a friend", kMarkedUserRight, 1, 1, 0, US_SIT, 7 * 6 + 1},
    };
    for (const Case& c : cases) {
        tagUserData user = User(7, c.status);
        user.dwUserRight = c.userRight;
        user.cbRelation = c.relation;
        user.cbMasterOrder = c.masterOrder;
        user.cbMemberOrder = c.memberOrder;
        EXPECT_EQ(UserStatusIcon(user, false), c.icon) << c.what;
        // With the second argument true, neither the status nor the kind of user matters.
        EXPECT_EQ(UserStatusIcon(user, true), kQueueRoomIcon) << c.what;
    }
}

TEST(UserListOrder, ColumnTextsFollowTheDataIds)
{
    tagUserData user = User(42);
    // The value lies below the signed 32-bit range, so a score cut to 32 bits on its way to the
    // text would show.
    user.score.lScore = -12345678901LL;
    user.score.lGameCoins = 2400000;
    user.score.dwWinCount = 1;
    user.score.dwLostCount = 2;
    user.score.dwExperience = 77;
    const UserColumnContext plain;
    EXPECT_EQ(UserColumnText(user, UCI_GAME_ID, plain), u"100042");
    // No table shows nothing; table 0 shows 1 in three places.
    EXPECT_EQ(UserColumnText(user, UCI_TABLE, plain), u"");
    // Table numbers count from 0 in the record and from 1 on screen.
    user.wTableID = 0;
    EXPECT_EQ(UserColumnText(user, UCI_TABLE, plain), u"  1");
    // A wider number takes the room it needs; an id past the signed range
    // reads as the signed number, as the list has always written it.
    user.wTableID = 1233;
    EXPECT_EQ(UserColumnText(user, UCI_TABLE, plain), u"1234");
    // 0x80000001 is 2147483649; read as a signed 32-bit number it is 2147483649 - 4294967296 =
    // -2147483647.
    user.dwGameID = 0x80000001u;
    EXPECT_EQ(UserColumnText(user, UCI_GAME_ID, plain), u"-2147483647");
    EXPECT_EQ(UserColumnText(user, UCI_SCORE, plain), u"-12345678901");
    // One win and two losses make three games: 1/3 gives 33.33 and 2/3 rounds up to 66.67. A rate
    // of zero, as for the flights below, is left empty even though games were played.
    EXPECT_EQ(UserColumnText(user, UCI_WIN_RATE, plain), u"33.33%");
    EXPECT_EQ(UserColumnText(user, UCI_LOST_RATE, plain), u"66.67%");
    EXPECT_EQ(UserColumnText(user, UCI_FLEE_RATE, plain), u"");
    EXPECT_EQ(UserColumnText(user, UCI_GAMES_PLAYED, plain), u"3");
    EXPECT_EQ(UserColumnText(user, UCI_GROUP, plain), u"");
    EXPECT_EQ(UserColumnText(user, 999, plain), u"");

    // The level column asks the level names with the experience under
    // level type 2, else with the coins.
    struct Asked {
        // Neither start value is an expected one, so a level name that was not asked for fails the
        // checks below.
        LONGLONG value = -1;
        WORD kind = 0;
    } asked;
    UserColumnContext levels;
    levels.kindId = 10011;
    levels.levelOwner = &asked;
    // The lambda captures nothing; what it was asked gets out through owner, which is the pointer
    // put in levelOwner.
    levels.levelName = [](void* owner, WORD kind, LONGLONG value, WORD) -> const WCHAR* {
        static_cast<Asked*>(owner)->value = value;
        static_cast<Asked*>(owner)->kind = kind;
        return u"高手";
    };
    EXPECT_EQ(UserColumnText(user, UCI_LEVEL, levels), u"高手");
    EXPECT_EQ(asked.value, 2400000);
    EXPECT_EQ(asked.kind, 10011);
    levels.levelType = 2;
    // The text does not matter here. The call is made for the value it hands to the callback, now
    // the experience 77 and not the coins.
    UserColumnText(user, UCI_LEVEL, levels);
    EXPECT_EQ(asked.value, 77);
}

// A row's texts are written over the strings of the row before: what was
// there, longer or shorter, leaves nothing behind.
TEST(UserListOrder, AColumnTextWrittenOverAnotherIsTheColumnsTextAlone)
{
    tagUserData user = User(42);
    user.wTableID = 6;
    user.score.lScore = -3;
    user.score.lGameCoins = 2400000;
    user.score.dwWinCount = 1;
    user.score.dwLostCount = 2;
    const std::u16string nickname = u"牛牛";
    std::copy(nickname.begin(), nickname.end(), user.szNickname);
    UserColumnContext levels;
    // This callback ignores its owner, so levelOwner can stay unset.
    levels.levelName = [](void*, WORD, LONGLONG, WORD) -> const WCHAR* { return u"高手"; };
    const WORD ids[] = {UCI_GAME_ID, UCI_NICKNAME, UCI_TABLE, UCI_NET_DELAY, UCI_WIN, UCI_LOST, UCI_DRAW,
                        UCI_FLEE, UCI_WIN_RATE, UCI_LOST_RATE, UCI_DRAW_RATE, UCI_FLEE_RATE, UCI_SCORE,
                        UCI_GAME_COINS, UCI_GAMES_PLAYED, UCI_EXPERIENCE, UCI_LEVEL, UCI_SIGNATURE,
                        UCI_GIFT_VALUE, UCI_GROUP, 999};
    // The old texts are empty, shorter than most results and longer than all of them, so both a
    // leftover tail and an append would show.
    const std::u16string before[] = {u"", u"x", u"a text longer than any column's of this user"};
    // The first context has no level name to ask, the second has one, so the level column is
    // written both ways.
    for (const UserColumnContext& context : {UserColumnContext {}, levels})
        for (WORD id : ids)
            for (const std::u16string& old : before) {
                // Each write starts from a fresh copy of the old text, not from the result of the
                // write before.
                std::u16string text = old;
                WriteUserColumnText(user, id, context, text);
                EXPECT_EQ(text, UserColumnText(user, id, context)) << "data id " << id << " over a text of " << old.size();
            }
    // A column with nothing to show must still clear the string; returning early would leave the 7
    // of the row before.
    user.wTableID = kNoTable;
    std::u16string table = u"  7";
    WriteUserColumnText(user, UCI_TABLE, levels, table);
    EXPECT_EQ(table, u"");
}

TEST(UserListOrder, WinRateOfAUserWithoutGamesIsEmptyAndSortsAsZero)
{
    tagUserData none = User(1);
    tagUserData some = User(2);
    some.score.dwWinCount = 1;
    some.score.dwLostCount = 9;
    EXPECT_EQ(UserColumnText(none, UCI_WIN_RATE, UserColumnContext {}), u"");
    // No games count as 0 against 1 of 10, or 10 percent. The own user id passed is 0, which is
    // neither user, so the rate alone decides.
    EXPECT_LT(CompareUsers(none, some, UCI_WIN_RATE, true, 0), 0);
    tagUserData alsoNone = User(3);
    // The differing user ids do not break the tie.
    EXPECT_EQ(CompareUsers(none, alsoNone, UCI_WIN_RATE, true, 0), 0);
}

TEST(UserListOrder, TheOwnUserLeadsThenMembersThenTheColumnInItsDirection)
{
    tagUserData own = User(5);
    own.score.lGameCoins = 1;
    tagUserData rich = User(6);
    rich.score.lGameCoins = 900;
    tagUserData member = User(7);
    member.cbMemberOrder = 1;
    member.score.lGameCoins = 10;
    // By coins alone the own user and the member would lead only when ascending; the descending
    // pass is the one that needs the rule.
    for (bool ascending : {false, true}) {
        EXPECT_LT(CompareUsers(own, rich, UCI_GAME_COINS, ascending, 5), 0);
        EXPECT_GT(CompareUsers(rich, own, UCI_GAME_COINS, ascending, 5), 0);
        EXPECT_LT(CompareUsers(member, rich, UCI_GAME_COINS, ascending, 5), 0);
    }
    tagUserData poor = User(8);
    EXPECT_LT(CompareUsers(rich, poor, UCI_GAME_COINS, false, 5), 0);
    EXPECT_GT(CompareUsers(rich, poor, UCI_GAME_COINS, true, 5), 0);
    // Equal keys compare equal, so that a sort keeps their order.
    tagUserData twin = User(9);
    twin.score.lGameCoins = 900;
    EXPECT_EQ(CompareUsers(rich, twin, UCI_GAME_COINS, false, 5), 0);

    // The game-id column orders by the user id, not the id shown.
    tagUserData low = User(20);
    // The game ids run against the user ids, so ordering by the id shown would turn the result
    // round.
    low.dwGameID = 999999;
    tagUserData high = User(30);
    high.dwGameID = 1;
    EXPECT_LT(CompareUsers(low, high, UCI_GAME_ID, true, 5), 0);

    // Friends come first for the nickname column only, either way.
    tagUserData friendly = User(40);
    friendly.cbRelation = 1;
    friendly.szNickname[0] = u'z';
    tagUserData stranger = User(41);
    stranger.szNickname[0] = u'a';
    // By name alone the stranger's a would come before z when ascending.
    EXPECT_LT(CompareUsers(friendly, stranger, UCI_NICKNAME, true, 5), 0);
    EXPECT_LT(CompareUsers(friendly, stranger, UCI_NICKNAME, false, 5), 0);
    // Descending by user id puts 41 before 40, so here being a friend gives no lead.
    EXPECT_GT(CompareUsers(friendly, stranger, UCI_GAME_ID, false, 5), 0);
}

TEST(UserListOrder, KeysOrderAsTheRecordsDoAndTellAllSixtyFourBitsOfCoinsApart)
{
    // The two amounts differ only in their lowest bits. A double holds 53 significant bits and
    // would round both to 2^62, making them equal.
    tagUserData big = User(6);
    big.score.lGameCoins = (LONGLONG(1) << 62) + 1;
    tagUserData bigger = User(7);
    bigger.score.lGameCoins = (LONGLONG(1) << 62) + 2;
    tagUserData named = User(8);
    named.szNickname[0] = u'b';
    tagUserData friendly = User(9);
    friendly.szNickname[0] = u'c';
    friendly.cbRelation = 1;
    const struct {
        const tagUserData *first, *second;
        WORD dataId;
    } cases[] = {{&big, &bigger, UCI_GAME_COINS}, {&bigger, &big, UCI_LEVEL},    {&named, &friendly, UCI_NICKNAME},
                 {&big, &named, UCI_GAME_ID},     {&big, &bigger, UCI_SIGNATURE}, {&named, &named, UCI_GAME_COINS}};
    for (const auto& c : cases) {
        for (bool ascending : {false, true}) {
            const int byKeys = CompareUserKeys(OrderKeyOf(*c.first, c.dataId), OrderKeyOf(*c.second, c.dataId), c.dataId,
                                               ascending, 5);
            // The results must match as numbers, not just in sign.
            EXPECT_EQ(byKeys, CompareUsers(*c.first, *c.second, c.dataId, ascending, 5)) << c.dataId;
        }
    }
    // Agreement alone would also hold if both ways were wrong alike, so these two results are
    // fixed directly.
    EXPECT_LT(CompareUsers(bigger, big, UCI_GAME_COINS, false, 5), 0);
    EXPECT_LT(CompareUsers(friendly, named, UCI_NICKNAME, true, 5), 0);
}

// Rows here are numbers in ascending order, arrivals numbers with a tag
// telling equal ones apart.
TEST(ArrivalMerge, ArrivalsLandWhereEachAloneInTurnWouldAndEqualsKeepTheirOrder)
{
    using Arrival = std::pair<int, char>;
    // One comparison serves two uses: an arrival against another arrival, and an arrival against a
    // row, which is a bare number. The arrival is on the left in both.
    const auto goesBefore = [](const Arrival& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, Arrival>)
            return a.first < b.first;
        else
            return a.first < b;
    };
    const auto rowOf = [](const Arrival& arrival) { return arrival.first; };
    // A place is an index into the rows as they were before the merge, not into the result: both
    // arrivals of 2 into {1, 2, 2, 3} have place 3. Order and places both follow the merged order,
    // not the order of arrival.
    const struct Case {
        const char* what;
        std::vector<int> rows;
        std::vector<Arrival> arrivals;
        std::vector<char> order;
        std::vector<int> places;
    } cases[] = {
        {"into an empty list", {}, {{3, 'a'}, {1, 'b'}, {2, 'c'}}, {'b', 'c', 'a'}, {0, 0, 0}},
        {"equals keep their arrival order", {}, {{2, 'a'}, {1, 'b'}, {2, 'c'}, {2, 'd'}}, {'b', 'a', 'c', 'd'}, {0, 0, 0, 0}},
        {"after the rows already there of the same key", {1, 2, 2, 3}, {{2, 'a'}, {2, 'b'}}, {'a', 'b'}, {3, 3}},
        {"before all and after all", {5, 6}, {{9, 'a'}, {0, 'b'}}, {'b', 'a'}, {0, 2}},
        {"spread among the rows", {10, 20, 30}, {{25, 'a'}, {5, 'b'}, {35, 'c'}, {15, 'd'}},
         {'b', 'd', 'a', 'c'}, {0, 1, 2, 3}},
        {"nothing come", {1, 2}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const MergedArrivals<int, Arrival> merged = MergeArrivals(c.rows, c.arrivals, goesBefore, rowOf);
        std::vector<char> order;
        for (const Arrival& arrival : merged.arrivals)
            order.push_back(arrival.second);
        // The tags are what shows the order of equal arrivals; the rows compared below are bare
        // numbers and cannot.
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(merged.places, c.places) << c.what;
        // The rows as putting each arrival in turn after every row that
        // does not go after it makes them.
        std::vector<int> oneByOne = c.rows;
        // upper_bound finds the first row greater than the arrival, so an equal one goes behind
        // those already there.
        for (const Arrival& arrival : c.arrivals)
            oneByOne.insert(std::upper_bound(oneByOne.begin(), oneByOne.end(), arrival.first), arrival.first);
        EXPECT_EQ(merged.rows, oneByOne) << c.what;
    }
}
