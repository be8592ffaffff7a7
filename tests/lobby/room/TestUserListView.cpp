// The room's user list on the window layer's report list: where new rows
// go, what a heading click does, the columns the server may describe, and
// that users come together are in place before anything meets the list.
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "ClientUserManager.h"
#include "UserListView.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

namespace {

constexpr DWORD kOwnId = 5;

std::vector<BYTE> Columns(const std::vector<std::pair<WORD, std::u16string>>& columns)
{
    std::vector<BYTE> message(2 + 36 * columns.size(), 0);
    WriteU16(message.data(), 0, static_cast<WORD>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        BYTE* record = message.data() + 2 + 36 * i;
        WriteU16(record, 0, 80);
        WriteU16(record, 2, columns[i].first);
        for (size_t c = 0; c < columns[i].second.size() && c < 15; ++c)
            WriteU16(record, 4 + 2 * c, columns[i].second[c]);
    }
    return message;
}

class UserListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RECT place = {0, 0, 400, 300};
        ASSERT_TRUE(m_parent.CreateEx(0, u"JvUserListTest", u"users", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
        ASSERT_TRUE(m_list.CreateList(&m_parent, 1062));
        m_list.MoveWindow(0, 0, 400, 300);
        m_list.SetOwnUserId(kOwnId);
    }

    IUserItem* Add(DWORD userId, const std::u16string& name, LONGLONG coins, BYTE memberOrder = 0)
    {
        tagUserData record;
        record.dwUserID = userId;
        record.dwGameID = userId;
        record.cbUserStatus = US_FREE;
        record.cbMemberOrder = memberOrder;
        record.score.lGameCoins = coins;
        for (size_t i = 0; i < name.size(); ++i)
            record.szNickname[i] = name[i];
        IUserItem* user = m_users.AddUser(record);
        EXPECT_TRUE(m_list.AddUserRow(user));
        return user;
    }

    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            names.push_back(reinterpret_cast<IUserItem*>(m_list.GetItemData(row))->GetNickname());
        return names;
    }

    CWnd m_parent;
    CUserListView m_list;
    CClientUserManager m_users;
};

using NameList = std::vector<std::u16string>;

} // namespace

TEST_F(UserListViewTest, RowsWaitForTheColumnsAndAtMost31Are)
{
    Add(1, u"早到", 10);
    EXPECT_EQ(m_list.GetItemCount(), 0);
    std::vector<std::pair<WORD, std::u16string>> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({WORD(i == 0 ? 2 : 210), u"列"});
    const std::vector<BYTE> message = Columns(many);
    ASSERT_TRUE(m_list.SetColumns(message.data(), WORD(message.size())));
    EXPECT_EQ(m_list.ColumnCount(), 31);
    EXPECT_EQ(m_list.GetColumnCount(), 31);
}

TEST_F(UserListViewTest, NewRowsGoUnderTheThirdColumnDescendingWhateverWasSortedLast)
{
    const std::vector<BYTE> message = Columns({{2, u"昵称"}, {1, u"游戏ID"}, {210, u"游戏币"}});
    ASSERT_TRUE(m_list.SetColumns(message.data(), WORD(message.size())));
    Add(1, u"b", 100);
    Add(2, u"a", 300);
    Add(kOwnId, u"me", 1);
    Add(3, u"c", 200);
    Add(4, u"vip", 5, 1);
    EXPECT_EQ(Names(), (NameList {u"me", u"vip", u"a", u"c", u"b"}));

    // A heading click sorts that column descending, the next one ascending;
    // the player and the member stay in front.
    WindowTesting::Click(m_list.m_hWnd, CPoint(20, 8));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(Names(), (NameList {u"me", u"vip", u"c", u"b", u"a"}));
    WindowTesting::Click(m_list.m_hWnd, CPoint(20, 8));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(Names(), (NameList {u"me", u"vip", u"a", u"b", u"c"}));

    // The next arrival puts the list in the coins' order again.
    Add(6, u"d", 250);
    EXPECT_EQ(Names(), (NameList {u"me", u"vip", u"a", u"d", u"c", u"b"}));

    // A refreshed row keeps its place until the next arrival.
    IUserItem* poor = m_users.FindByUserId(1);
    poor->GetRecord()->score.lGameCoins = 1000;
    EXPECT_TRUE(m_list.RefreshUserRow(poor));
    EXPECT_EQ(Names().back(), u"b");
    Add(7, u"e", 50);
    EXPECT_EQ(Names(), (NameList {u"me", u"vip", u"b", u"a", u"d", u"c", u"e"}));
    EXPECT_EQ(m_list.GetItemText(2, 2), CString(u"1000"));

    // A row already there is refreshed, not added again; a removed one goes.
    EXPECT_TRUE(m_list.AddUserRow(poor));
    EXPECT_EQ(m_list.GetItemCount(), 7);
    EXPECT_TRUE(m_list.RemoveUserRow(poor));
    EXPECT_FALSE(m_list.RemoveUserRow(poor));
    EXPECT_EQ(m_list.GetItemCount(), 6);
}

// A row is found and taken out whatever its neighbours: among rows of the
// same coins, after a heading click reordered the list, and when the
// user's record changed without its row being written again.
TEST_F(UserListViewTest, ARemovedUserTakesOutItsOwnRowWhereverItLies)
{
    const std::vector<BYTE> message = Columns({{2, u"昵称"}, {1, u"游戏ID"}, {210, u"游戏币"}});
    ASSERT_TRUE(m_list.SetColumns(message.data(), WORD(message.size())));
    std::vector<IUserItem*> users;
    const struct {
        DWORD id;
        const char16_t* name;
        LONGLONG coins;
    } arrivals[] = {{1, u"a", 100}, {2, u"b", 100}, {3, u"c", 300}, {4, u"d", 100}, {8, u"e", 200}, {6, u"f", 100}};
    for (const auto& arrival : arrivals)
        users.push_back(Add(arrival.id, arrival.name, arrival.coins));
    ASSERT_EQ(Names(), (NameList {u"c", u"e", u"a", u"b", u"d", u"f"}));

    // Among equal coins.
    EXPECT_TRUE(m_list.RemoveUserRow(users[3]));
    EXPECT_EQ(Names(), (NameList {u"c", u"e", u"a", u"b", u"f"}));
    // A record whose coins changed, its row not written again.
    users[0]->GetRecord()->score.lGameCoins = 500;
    EXPECT_TRUE(m_list.RemoveUserRow(users[0]));
    EXPECT_EQ(Names(), (NameList {u"c", u"e", u"b", u"f"}));
    // After the list was sorted by another column.
    WindowTesting::Click(m_list.m_hWnd, CPoint(20, 8));
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(Names(), (NameList {u"f", u"e", u"c", u"b"}));
    EXPECT_TRUE(m_list.RemoveUserRow(users[4]));
    EXPECT_EQ(Names(), (NameList {u"f", u"c", u"b"}));
    EXPECT_FALSE(m_list.RemoveUserRow(users[4]));
    // The next arrival puts the rows left in the coins' order again (equal
    // coins as the click left them) and finds its place among them.
    Add(7, u"g", 150);
    EXPECT_EQ(Names(), (NameList {u"c", u"g", u"f", u"b"}));
    EXPECT_TRUE(m_list.RemoveUserRow(users[5]));
    EXPECT_EQ(Names(), (NameList {u"c", u"g", u"b"}));
}

// Whatever the third column shows, a new row lands where a stable sort of
// the rows by that column, descending, puts it, the own user and members in
// front; a refreshed record that left the order is put back in order by the
// next arrival.
TEST_F(UserListViewTest, NewRowsLandInTheirPlaceWhateverTheThirdColumnOrdersBy)
{
    const WORD thirdColumns[] = {UCI_GAME_COINS, UCI_TABLE, UCI_WIN_RATE, UCI_NICKNAME, UCI_SCORE};
    for (WORD third : thirdColumns) {
        m_list.DeleteAllItems();
        m_users.ClearAll();
        const std::vector<BYTE> message = Columns({{2, u"昵称"}, {1, u"游戏ID"}, {third, u"列"}});
        ASSERT_TRUE(m_list.SetColumns(message.data(), WORD(message.size())));
        std::mt19937 random(third);
        std::vector<IUserItem*> expected;
        const auto rows = [&] {
            std::vector<IUserItem*> users;
            for (int row = 0; row < m_list.GetItemCount(); ++row)
                users.push_back(reinterpret_cast<IUserItem*>(m_list.GetItemData(row)));
            return users;
        };
        const auto goesBefore = [&](IUserItem* a, IUserItem* b) {
            return CompareUsers(*a->GetRecord(), *b->GetRecord(), third, false, kOwnId) < 0;
        };
        const auto arrive = [&](DWORD userId) {
            tagUserData record;
            record.dwUserID = userId;
            record.dwGameID = userId;
            record.cbUserStatus = US_FREE;
            record.cbMemberOrder = random() % 5 == 0 ? 1 : 0;
            record.wTableID = WORD(random() % 4);
            record.score.lGameCoins = LONGLONG(random() % 4) * 100;
            record.score.lScore = LONGLONG(random() % 3) - 1;
            record.score.dwWinCount = random() % 3;
            record.score.dwLostCount = random() % 3;
            record.szNickname[0] = char16_t(u'a' + random() % 4);
            IUserItem* user = m_users.AddUser(record);
            ASSERT_TRUE(m_list.AddUserRow(user));
            std::stable_sort(expected.begin(), expected.end(), goesBefore);
            expected.insert(std::upper_bound(expected.begin(), expected.end(), user, goesBefore), user);
            ASSERT_EQ(rows(), expected) << "third column " << third << ", user " << userId;
        };
        for (DWORD userId = 1; userId <= 24; ++userId)
            arrive(userId == 9 ? kOwnId : userId + 100);
        // A row refreshed with a changed record keeps its place until the
        // next arrival, which puts every row in order again.
        IUserItem* changed = expected.back();
        changed->GetRecord()->wTableID = 3;
        changed->GetRecord()->score.lGameCoins = 300;
        changed->GetRecord()->score.lScore = 1;
        changed->GetRecord()->score.dwWinCount = 2;
        changed->GetRecord()->score.dwLostCount = 0;
        changed->GetRecord()->szNickname[0] = u'd';
        ASSERT_TRUE(m_list.RefreshUserRow(changed));
        EXPECT_EQ(rows(), expected) << "third column " << third;
        arrive(200);
        arrive(201);
    }
}

// Users come in a burst are placed together, and whatever comes next finds
// every one of them in its place: a read by row, a refresh or a removal of
// one not yet placed, a heading click, the event loop's next turn, a paint.
TEST_F(UserListViewTest, UsersComeTogetherAreAllInPlaceBeforeAnythingMeetsTheList)
{
    const std::vector<BYTE> message = Columns({{2, u"昵称"}, {1, u"游戏ID"}, {210, u"游戏币"}});
    auto* view = qobject_cast<QTreeWidget*>(m_list.Widget());
    ASSERT_NE(view, nullptr);
    const auto rowsInView = [&] { return view->topLevelItemCount(); };
    const struct Case {
        const char* what;
        // What meets the list right after the burst.
        std::function<void(const std::vector<IUserItem*>&)> next;
        NameList names;
        int rowsOfCoins200;
    } cases[] = {
        {"a read by row",
         [&](const std::vector<IUserItem*>&) { EXPECT_EQ(m_list.GetItemData(0), DWORD_PTR(m_users.FindByUserId(3))); },
         {u"c", u"a", u"b", u"d", u"e"}, 0},
        {"the next turn of the event loop", [&](const std::vector<IUserItem*>&) { WindowTesting::ProcessPendingMessages(); },
         {u"c", u"a", u"b", u"d", u"e"}, 0},
        {"a paint",
         [&](const std::vector<IUserItem*>&) {
             view->viewport()->repaint();
         },
         {u"c", u"a", u"b", u"d", u"e"}, 0},
        {"a refresh of one not yet placed, its record changed",
         [&](const std::vector<IUserItem*>& users) {
             users[3]->GetRecord()->score.lGameCoins = 200;
             EXPECT_TRUE(m_list.RefreshUserRow(users[3]));
         },
         {u"c", u"a", u"b", u"d", u"e"}, 1},
        {"a removal of one not yet placed",
         [&](const std::vector<IUserItem*>& users) {
             EXPECT_TRUE(m_list.RemoveUserRow(users[1]));
             EXPECT_FALSE(m_list.RemoveUserRow(users[1]));
         },
         {u"c", u"a", u"d", u"e"}, 0},
        {"the same user announced again", [&](const std::vector<IUserItem*>& users) { EXPECT_TRUE(m_list.AddUserRow(users[0])); },
         {u"c", u"a", u"b", u"d", u"e"}, 0},
        {"a heading click", [&](const std::vector<IUserItem*>&) {
             WindowTesting::Click(m_list.m_hWnd, CPoint(20, 8));
             WindowTesting::ProcessPendingMessages();
         },
         {u"e", u"d", u"c", u"b", u"a"}, 0},
    };
    for (const Case& c : cases) {
        m_list.DeleteAllItems();
        m_users.ClearAll();
        ASSERT_TRUE(m_list.SetColumns(message.data(), WORD(message.size())));
        // Equal coins keep the order they came in.
        std::vector<IUserItem*> users {Add(1, u"a", 100), Add(2, u"b", 100), Add(3, u"c", 300), Add(4, u"d", 100),
                                       Add(6, u"e", 50)};
        EXPECT_EQ(rowsInView(), 0) << c.what;
        c.next(users);
        EXPECT_EQ(rowsInView(), int(c.names.size())) << c.what;
        EXPECT_EQ(Names(), c.names) << c.what;
        int rowsOfCoins200 = 0;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            rowsOfCoins200 += m_list.GetItemText(row, 2) == CString(u"200") ? 1 : 0;
        EXPECT_EQ(rowsOfCoins200, c.rowsOfCoins200) << c.what;
    }
}

// After the player sorted by a heading, a burst of arrivals puts the list
// in the coins' order again (equal coins as the click left them) and lands
// among those rows; arrivals into a list already there land among it too.
TEST_F(UserListViewTest, ABurstAfterAHeadingClickPutsTheListInTheCoinsOrderAgain)
{
    const std::vector<BYTE> message = Columns({{2, u"昵称"}, {1, u"游戏ID"}, {210, u"游戏币"}});
    ASSERT_TRUE(m_list.SetColumns(message.data(), WORD(message.size())));
    Add(1, u"a", 100);
    Add(2, u"b", 300);
    Add(3, u"c", 100);
    ASSERT_EQ(Names(), (NameList {u"b", u"a", u"c"}));
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);   // a
    WindowTesting::Click(m_list.m_hWnd, CPoint(20, 8));
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(Names(), (NameList {u"c", u"b", u"a"}));
    Add(4, u"d", 200);
    Add(kOwnId, u"me", 1);
    Add(6, u"f", 100);
    Add(7, u"g", 400);
    EXPECT_EQ(Names(), (NameList {u"me", u"g", u"b", u"d", u"c", u"a", u"f"}));
    // The selection stays with its user.
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 5);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 5);
}
