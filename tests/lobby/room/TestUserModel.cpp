// The user model: items recycled through the shared free list, the sink
// told of every change, and a checker that after every step compares the
// model's list with what the sink has seen.
#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "ClientUserManager.h"
#include "WireBytes.h"

namespace {

class ModelSink final : public IUserManagerSink {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IUserManagerSink>(this, IID_IUserManagerSink, VER_IUserManagerSink_Main, iid,
                                                   version);
    }
    void NotifyUserAdded(IUserItem* user) override { seen.push_back(user); }
    void NotifyUserChanged(IUserItem*) override { ++changes; }
    void NotifyUserRemoved(IUserItem* user) override
    {
        removedSeat = {user->GetRecord()->wTableID, user->GetRecord()->wChairID};
        removedName = user->GetNickname();
        removedIds.push_back(user->GetUserId());
        seen.erase(std::find(seen.begin(), seen.end(), user));
    }

    std::vector<IUserItem*> seen;
    std::vector<DWORD> removedIds;
    int changes = 0;
    std::pair<WORD, WORD> removedSeat;
    std::u16string removedName;
};

tagUserData User(DWORD id, DWORD gameId = 0, WORD table = 0xFFFF)
{
    tagUserData r;
    r.dwUserID = id;
    r.dwGameID = gameId;
    r.wTableID = table;
    r.wChairID = table == 0xFFFF ? 0xFFFF : 1;
    wire::copyToField(r.szNickname, 32, u"u" + std::u16string(1, char16_t(u'0' + id % 10)));
    return r;
}

// The model's list and the sink's view agree, in order.
void ExpectAgrees(CClientUserManager& model, const ModelSink& sink)
{
    ASSERT_EQ(model.GetUserCount(), LONG(sink.seen.size()));
    for (WORD i = 0; i < sink.seen.size(); ++i)
        EXPECT_EQ(model.GetUserAt(i), sink.seen[i]);
    EXPECT_EQ(model.GetUserAt(WORD(model.GetUserCount())), nullptr);
}

class UserModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start from an empty shared free list.
        model.ClearAll();
        ASSERT_TRUE(model.BindSink(&sink));
    }
    ModelSink sink;
    CClientUserManager model;
};

} // namespace

TEST_F(UserModel, ARemovedItemIsTakenAgainWithOnlyTheNewRecord)
{
    IUserItem* first = model.AddUser(User(1, 11, 3));
    ExpectAgrees(model, sink);
    ASSERT_TRUE(model.RemoveUser(first));
    // The sink still read the removed user's seat and name.
    EXPECT_EQ(sink.removedSeat, (std::pair<WORD, WORD> {3, 1}));
    EXPECT_EQ(sink.removedName, u"u1");
    EXPECT_FALSE(first->IsInUse());
    EXPECT_EQ(first->GetRecord()->wTableID, 0xFFFF);
    EXPECT_EQ(first->GetRecord()->wChairID, 0xFFFF);
    ExpectAgrees(model, sink);

    IUserItem* second = model.AddUser(User(2, 22));
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->IsInUse());
    EXPECT_EQ(second->GetUserId(), 2u);
    EXPECT_EQ(second->GetRecord()->dwGameID, 22u);
    ExpectAgrees(model, sink);
}

TEST_F(UserModel, TheItemRemovedLastIsReusedFirst)
{
    IUserItem* a = model.AddUser(User(1));
    IUserItem* b = model.AddUser(User(2));
    model.AddUser(User(3));
    model.RemoveUser(a);
    model.RemoveUser(b);
    ExpectAgrees(model, sink);
    EXPECT_EQ(model.AddUser(User(4)), b);
    EXPECT_EQ(model.AddUser(User(5)), a);
    ExpectAgrees(model, sink);
}

TEST_F(UserModel, LookupsAndUpdatesFollowTheRules)
{
    IUserItem* first = model.AddUser(User(7, 70));
    IUserItem* second = model.AddUser(User(7, 71));
    EXPECT_EQ(model.FindByUserId(7), first);
    // Once the first is gone, the lookup finds the other entry of that id.
    model.RemoveUser(first);
    EXPECT_EQ(model.FindByUserId(7), second);
    first = model.AddUser(User(7, 70));
    EXPECT_EQ(model.FindByUserId(7), second);
    std::swap(first, second);
    EXPECT_EQ(model.FindByGameId(71)->GetRecord()->dwGameID, 71u);
    EXPECT_EQ(model.FindByUserId(8), nullptr);

    EXPECT_FALSE(model.ApplyUserScore(first, nullptr));
    EXPECT_EQ(sink.changes, 0);
    tagUserScore score;
    score.dwWinCount = 3;
    score.dwFleeCount = 1;
    EXPECT_TRUE(model.ApplyUserScore(first, &score));
    EXPECT_EQ(first->GetGamesPlayed(), 4);
    EXPECT_TRUE(model.ApplyUserStatus(first, {2, 3, 40, US_READY}));
    EXPECT_EQ(first->GetRecord()->wNetDelay, 40);
    EXPECT_EQ(sink.changes, 2);

    CUserItem stranger;
    EXPECT_FALSE(model.RemoveUser(&stranger));
    ExpectAgrees(model, sink);
}

// Users leave from the front, the back, the middle and at random, with
// new ones arriving between and some user ids held twice: the list keeps
// the arrival order and the lookup by user id its first holder throughout.
TEST_F(UserModel, ArrivalOrderAndLookupsHoldWhateverOrderUsersLeaveIn)
{
    enum class Leaving { Front, Back, Middle, Random };
    std::mt19937 random(7);
    for (Leaving leaving : {Leaving::Front, Leaving::Back, Leaving::Middle, Leaving::Random}) {
        SCOPED_TRACE(int(leaving));
        DWORD next = 0;
        for (; next < 90; ++next)
            model.AddUser(User(next % 40, next));
        for (int step = 0; !sink.seen.empty(); ++step) {
            const size_t count = sink.seen.size();
            const size_t at = leaving == Leaving::Front ? 0
                              : leaving == Leaving::Back ? count - 1
                              : leaving == Leaving::Middle ? count / 2
                                                           : size_t(random() % count);
            ASSERT_TRUE(model.RemoveUser(sink.seen[at]));
            if (step % 4 == 0 && next < 130) {
                model.AddUser(User(next % 40, next));
                ++next;
            }
            ASSERT_EQ(model.GetUserCount(), LONG(sink.seen.size()));
            for (DWORD id = 0; id < 40; ++id) {
                auto first = std::find_if(sink.seen.begin(), sink.seen.end(),
                                          [&](IUserItem* user) { return user->GetUserId() == id; });
                ASSERT_EQ(model.FindByUserId(id), first == sink.seen.end() ? nullptr : *first) << id;
            }
            if (step % 7 == 0)
                ExpectAgrees(model, sink);
        }
        ExpectAgrees(model, sink);
        EXPECT_EQ(model.FindByGameId(5), nullptr);
    }
}

// The model finds the item to remove through its user id: an item that it
// does not hold is refused even when it carries the id of one, or of two,
// that it does, and the list and the lookups are left as they were.
TEST_F(UserModel, AnItemNotInTheListIsRefusedWhateverUserIdItCarries)
{
    IUserItem* once = model.AddUser(User(5, 50));
    IUserItem* twiceFirst = model.AddUser(User(7, 70));
    IUserItem* twiceSecond = model.AddUser(User(7, 71));
    IUserItem* gone = model.AddUser(User(0, 1));
    ASSERT_TRUE(model.RemoveUser(gone));
    CUserItem sameIdAsOnce;
    sameIdAsOnce.TakeIntoUse(User(5, 50));
    CUserItem sameIdAsTwice;
    sameIdAsTwice.TakeIntoUse(User(7, 72));
    CClientUserManager other;
    IUserItem* otherHoldsSeven = other.AddUser(User(7, 73));
    IUserItem* otherHoldsFive = other.AddUser(User(5, 74));

    const struct {
        const char* what;
        IUserItem* item;
    } refused[] = {
        {"no item", nullptr},
        {"an item holding a once-held id", &sameIdAsOnce},
        {"an item holding a twice-held id", &sameIdAsTwice},
        {"another list's item of a twice-held id", otherHoldsSeven},
        {"another list's item of a once-held id", otherHoldsFive},
        {"an item removed before", gone},
    };
    for (const auto& item : refused) {
        SCOPED_TRACE(item.what);
        EXPECT_FALSE(model.RemoveUser(item.item));
        ExpectAgrees(model, sink);
        EXPECT_EQ(model.FindByUserId(5), once);
        EXPECT_EQ(model.FindByUserId(7), twiceFirst);
    }
    EXPECT_EQ(other.GetUserCount(), 2);

    // The holders themselves leave, the second holder of an id first.
    ASSERT_TRUE(model.RemoveUser(twiceSecond));
    EXPECT_EQ(model.FindByUserId(7), twiceFirst);
    ASSERT_TRUE(model.RemoveUser(twiceFirst));
    EXPECT_EQ(model.FindByUserId(7), nullptr);
    ASSERT_TRUE(model.RemoveUser(once));
    EXPECT_EQ(model.GetUserCount(), 0);
    ExpectAgrees(model, sink);
}

TEST_F(UserModel, ADestroyedManagersItemsComeBackInOrder)
{
    std::vector<IUserItem*> items;
    {
        CClientUserManager other;
        for (DWORD id = 1; id <= 3; ++id)
            items.push_back(other.AddUser(User(id)));
    }
    // Freed in list order and taken from the end: 3, 2, 1.
    EXPECT_EQ(model.AddUser(User(10)), items[2]);
    EXPECT_EQ(model.AddUser(User(11)), items[1]);
    EXPECT_EQ(model.AddUser(User(12)), items[0]);
    ExpectAgrees(model, sink);
}

TEST_F(UserModel, AnItemAnswersItsOwnInterfacesOnly)
{
    IUserItem* item = model.AddUser(User(1));
    EXPECT_EQ(item->QueryInterface(IID_IUserItem, 0x01010100), item);
    EXPECT_NE(item->QueryInterface(IID_IGameBase, 0x01020100), nullptr);
    EXPECT_EQ(item->QueryInterface(IID_IUserItem, 0x01020100), nullptr);
    EXPECT_EQ(item->QueryInterface(IID_IClientUserManager, 0x01010100), nullptr);
    EXPECT_FALSE(model.BindSink(nullptr));
}

// A reset of the room: every user, gaps in the list or not, is told in
// list order while the record is whole; afterwards nothing is found, the
// free list hands out none of the dropped items before the ones freed
// later, and the model fills again as before.
TEST_F(UserModel, RemovingEveryUserTellsEachInOrderAndEmptiesTheLookups)
{
    std::vector<IUserItem*> added;
    for (DWORD id = 1; id <= 200; ++id)
        added.push_back(model.AddUser(User(id, id + 1000, WORD(id % 7))));
    for (DWORD id : {1u, 50u, 51u, 200u})
        ASSERT_TRUE(model.RemoveUser(added[id - 1]));
    sink.removedIds.clear();
    std::vector<DWORD> expected;
    for (IUserItem* user : sink.seen)
        expected.push_back(user->GetUserId());

    model.RemoveAllUsers();
    EXPECT_EQ(sink.removedIds, expected);
    EXPECT_TRUE(sink.seen.empty());
    EXPECT_EQ(sink.removedSeat, (std::pair<WORD, WORD> {WORD(199 % 7), 1}));
    EXPECT_EQ(model.GetUserCount(), 0);
    EXPECT_EQ(model.GetUserAt(0), nullptr);
    for (DWORD id = 1; id <= 200; ++id)
        ASSERT_EQ(model.FindByUserId(id), nullptr) << id;
    EXPECT_EQ(model.FindByGameId(1002), nullptr);
    EXPECT_FALSE(model.RemoveUser(added[1]));

    // The four removed one by one are still on the free list, last first.
    EXPECT_EQ(model.AddUser(User(300)), added[199]);
    EXPECT_EQ(model.AddUser(User(301)), added[50]);
    model.ClearAll();
    sink.seen.clear();
    for (DWORD id = 400; id < 700; ++id)
        ASSERT_NE(model.AddUser(User(id, id)), nullptr);
    ExpectAgrees(model, sink);
    EXPECT_EQ(model.FindByUserId(650)->GetRecord()->dwGameID, 650u);
}

// The index the lookups stand on, against a plain map through random
// additions and removals dense enough to wrap its probe runs round.
TEST(FlatHashMapTest, AgreesWithAPlainMapThroughRandomChanges)
{
    std::mt19937 random(11);
    for (DWORD keys : {8u, 300u, 5000u}) {
        SCOPED_TRACE(keys);
        FlatHashMap<DWORD, DWORD> map;
        std::unordered_map<DWORD, DWORD> plain;
        for (int step = 0; step < 20000; ++step) {
            const DWORD key = DWORD(random() % keys) * 4096;
            if (random() % 3 == 0) {
                ASSERT_EQ(map.Erase(key), plain.erase(key) == 1);
            } else {
                const auto [value, added] = map.TryEmplace(key, DWORD(step));
                const auto [entry, plainAdded] = plain.try_emplace(key, DWORD(step));
                ASSERT_EQ(added, plainAdded);
                ASSERT_EQ(*value, entry->second);
            }
            if (step % 1000 == 999) {
                map.Clear();
                plain.clear();
            }
            ASSERT_EQ(map.Size(), plain.size());
        }
        for (DWORD key = 0; key < keys; ++key) {
            const auto found = plain.find(key * 4096);
            const DWORD* value = map.Find(key * 4096);
            ASSERT_EQ(value != nullptr, found != plain.end()) << key;
            if (value)
                EXPECT_EQ(*value, found->second);
        }
    }
}
