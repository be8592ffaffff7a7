// The options records over a registry store in a folder of the test's own.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GlobalOption.h"
#include "PlazaStartup.h"
#include "ShellTestFolder.h"

#include "ListItems.h"
#include "Profile.h"

namespace {

class GlobalOptionTest : public ::testing::Test {
protected:
    // The key ends in the running test's name, so values written by one test can't be found by
    // another, and the first-run test starts with nothing stored.
    void SetUp() override
    {
        // Each test stores under a key of its own.
        TestConfigFolder();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const CString key = CString(kPlazaRegistryKey) + u"-" + CString::FromUtf8(test->name());
        SetRegistryKey(key);
    }

    // The id tells kinds apart in the options' records, while the name chooses the registry
    // section their values are kept in. The name is copied into a field of 32 characters.
    std::unique_ptr<CListKind> MakeKind(WORD kindId, const std::u16string& name)
    {
        tagListKindRecord record;
        record.kindId = kindId;
        WideCopy(record.kindName, 32, name.c_str());
        return std::make_unique<CListKind>(nullptr, record, false);
    }

    std::unique_ptr<CListServer> MakeServer(WORD serverId)
    {
        tagListServerRecord record;
        record.serverId = serverId;
        return std::make_unique<CListServer>(nullptr, nullptr, record);
    }
};

// Loading from an empty store must leave the constructor's values as they are. The boss key is the
// special case: a missing value isn't a usable key and becomes Q.
TEST_F(GlobalOptionTest, FirstRunKeepsTheInitialValuesWithBossKeyQ)
{
    CGlobalOption options;
    options.Load();
    EXPECT_TRUE(options.m_bExpandedList);
    EXPECT_EQ(options.m_nAcountsRule, 2);
    EXPECT_TRUE(options.m_bLimitDetest);
    EXPECT_FALSE(options.m_bLimitSameIP);
    EXPECT_TRUE(options.m_bSaveWisper);
    EXPECT_FALSE(options.m_bShowInOutMessage);
    EXPECT_TRUE(options.m_bOnlyFriendMessage);
    EXPECT_TRUE(options.m_bHideDetestMessage);
    EXPECT_TRUE(options.m_bAutoSit);
    EXPECT_EQ(options.m_nInviteMode, 1);
    EXPECT_EQ(options.m_wBossHotKey, 'Q');
    EXPECT_EQ(options.m_crChatTX, 0x050505u);
    // Colours are stored as 0x00BBGGRR, so 0xC80000 is a blue of 200 and 0x0000C8 a red of 200.
    EXPECT_EQ(options.m_crMsgName, 0xC80000u);
    EXPECT_EQ(options.m_crMsgNormal, 0x050505u);
    EXPECT_EQ(options.m_crMsgSysHead, 0x0000C8u);
    EXPECT_EQ(options.m_crMsgSysString, 0xC80000u);
    EXPECT_EQ(options.m_crServerListTX, 0x050505u);
    EXPECT_EQ(options.m_crServerListBK, 0xC8C8C8u);

    auto kind = MakeKind(10, u"斗牛");
    // No record exists for this kind yet; the lookup makes one with the default limits, since the
    // kind's section is empty too.
    const CGameOption* game = options.LookupGameOption(kind.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_lMaxScore, 0);
    EXPECT_EQ(game->m_lLessScore, 0);
    EXPECT_EQ(game->m_wNetDelay, 500);
    EXPECT_EQ(game->m_wFleeRate, 5000);
    EXPECT_EQ(game->m_wWinRate, 0);
    EXPECT_FALSE(game->m_bLimitScore || game->m_bLimitDelay || game->m_bLimitFlee || game->m_bLimitWin);
}

// The first options object is gone before the second is made, so whatever the second one knows
// must have come from the store. The values differ from the defaults, as a setting that was never
// saved would otherwise pass unnoticed.
TEST_F(GlobalOptionTest, SaveAndLoadRoundTrip)
{
    auto kind = MakeKind(10, u"斗牛");
    {
        CGlobalOption options;
        options.m_bExpandedList = false;
        options.m_nAcountsRule = 3;
        options.m_bLimitSameIP = true;
        options.m_bAutoSit = false;
        options.m_nInviteMode = 2;
        options.m_wBossHotKey = '7';
        options.m_crChatTX = 0x123456;
        options.m_crServerListBK = 0xFFFFFF;
        CGameOption* game = options.LookupGameOption(kind.get());
        ASSERT_NE(game, nullptr);
        // This score needs more than 32 bits and the next one is negative, so both the upper half
        // and the sign have to survive storing.
        game->m_lMaxScore = 1'000'000'000'000LL;
        game->m_lLessScore = -5;
        game->m_bLimitScore = true;
        game->m_wNetDelay = 800;
        game->m_wFleeRate = 65535;
        game->m_bLimitWin = true;
        options.Save();
    }
    CGlobalOption options;
    options.Load();
    EXPECT_FALSE(options.m_bExpandedList);
    EXPECT_EQ(options.m_nAcountsRule, 3);
    EXPECT_TRUE(options.m_bLimitSameIP);
    EXPECT_FALSE(options.m_bAutoSit);
    EXPECT_EQ(options.m_nInviteMode, 2);
    EXPECT_EQ(options.m_wBossHotKey, '7');
    EXPECT_EQ(options.m_crChatTX, 0x123456u);
    EXPECT_EQ(options.m_crServerListBK, 0xFFFFFFu);
    // The list setting is stored the other way round: m_bExpandedList false is written as
    // AutoHideServerList 1.
    EXPECT_EQ(GetProfileInt(u"GlobalOption", u"AutoHideServerList", 0), 1u);
    const CGameOption* game = options.LookupGameOption(kind.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_lMaxScore, 1'000'000'000'000LL);
    EXPECT_EQ(game->m_lLessScore, -5);
    EXPECT_TRUE(game->m_bLimitScore);
    EXPECT_EQ(game->m_wNetDelay, 800);
    EXPECT_EQ(game->m_wFleeRate, 65535);
    EXPECT_TRUE(game->m_bLimitWin);
    // Limits that weren't touched must stay off, so that one flag isn't stored in place of
    // another.
    EXPECT_FALSE(game->m_bLimitFlee);
}

TEST_F(GlobalOptionTest, BossKeyOutsideDigitsAndCapitalsBecomesQ)
{
    // The pairs sit on the edges of the two allowed ranges: '[' comes right after 'Z', and 0x61 is
    // a small 'a'. The stored number is cut to 16 bits before it is checked, so 0x10041 becomes
    // 0x41, which is 'A'.
    const struct {
        int stored;
        WORD loaded;
    } cases[] = {{0x61, 'Q'}, {'0', '0'}, {'9', '9'}, {'A', 'A'}, {'Z', 'Z'}, {'[', 'Q'}, {0x10041, 'A'}, {0, 'Q'}};
    for (const auto& c : cases) {
        WriteProfileInt(u"GlobalOption", u"BossHotKey", c.stored);
        CGlobalOption options;
        options.Load();
        EXPECT_EQ(options.m_wBossHotKey, c.loaded) << c.stored;
    }
    WriteProfileInt(u"GlobalOption", u"BossHotKey", 0x61);
    CGlobalOption options;
    options.Load();
    // Load corrects the key in memory and leaves the stored value alone; Q reaches the registry
    // with the next Save.
    EXPECT_EQ(GetProfileInt(u"GlobalOption", u"BossHotKey", 0), 0x61u);
    options.Save();
    EXPECT_EQ(GetProfileInt(u"GlobalOption", u"BossHotKey", 0), UINT('Q'));
}

TEST_F(GlobalOptionTest, KindsOfOneNameShareTheirSection)
{
    auto first = MakeKind(10, u"斗牛");
    auto second = MakeKind(11, u"斗牛");
    {
        CGlobalOption options;
        // The second kind isn't looked up here, so it has no record whose default delay could be
        // written over the 900 in the shared section.
        options.LookupGameOption(first.get())->m_wNetDelay = 900;
        options.Save();
    }
    CGlobalOption options;
    CGameOption* a = options.LookupGameOption(first.get());
    CGameOption* b = options.LookupGameOption(second.get());
    ASSERT_TRUE(a && b);
    // The two ids still get a record each, so after loading, a change to one isn't seen in the
    // other.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->m_wNetDelay, 900);
    EXPECT_EQ(b->m_wNetDelay, 900);
    EXPECT_EQ(GetProfileInt(u"斗牛", u"NetDelay", 0), 900u);
}

TEST_F(GlobalOptionTest, LookupMakesARecordOnceAndReadsTheRegistryOnce)
{
    auto kind = MakeKind(10, u"斗牛");
    CGlobalOption options;
    CGameOption* first = options.LookupGameOption(kind.get());
    // The value is changed behind the options' back. The second lookup returns the record it
    // already has, with the default delay of 500, and doesn't read 1234.
    WriteProfileInt(u"斗牛", u"NetDelay", 1234);
    CGameOption* again = options.LookupGameOption(kind.get());
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->m_wNetDelay, 500);
    EXPECT_EQ(options.GetGameOptionCount(), 1);
    // A null kind gives null instead of a record, so callers have to be ready for that.
    EXPECT_EQ(options.LookupGameOption(nullptr), nullptr);
}

TEST_F(GlobalOptionTest, ScoresFromTheOlderLayoutLoadAsUnsigned32Bits)
{
    // The older layout keeps a score as a single 32-bit number. Read without a sign, -1 is
    // 0xFFFFFFFF and loads as 4294967295, although a negative score saved in the present layout
    // keeps its sign.
    WriteProfileInt(u"斗牛", u"LessScore", -1);
    WriteProfileInt(u"斗牛", u"MaxScore", 123);
    auto kind = MakeKind(10, u"斗牛");
    CGlobalOption options;
    const CGameOption* game = options.LookupGameOption(kind.get());
    EXPECT_EQ(game->m_lLessScore, 4'294'967'295LL);
    EXPECT_EQ(game->m_lMaxScore, 123);
}

TEST_F(GlobalOptionTest, AnOlderLobbysLaterScoreWinsOverAStaleFullValue)
{
    auto kind = MakeKind(10, u"斗牛");
    {
        CGlobalOption options;
        options.LookupGameOption(kind.get())->m_lMaxScore = -7;
        options.Save();
    }
    // Save has left -7 in the full 64-bit form. Writing MaxScore alone, as an older lobby would,
    // makes the two disagree, and the load must then take 42.
    WriteProfileInt(u"斗牛", u"MaxScore", 42);
    CGlobalOption options;
    EXPECT_EQ(options.LookupGameOption(kind.get())->m_lMaxScore, 42);
}

// Two server objects with the same id share one record, so the id counts and not the object's
// address. The password typed for a server lasts as long as the options object.
TEST_F(GlobalOptionTest, ServerRecordsAreKeyedByServerIdAndNeverStored)
{
    auto first = MakeServer(3);
    auto sameId = MakeServer(3);
    auto other = MakeServer(4);
    {
        CGlobalOption options;
        CServerOption* record = options.LookupServerOption(first.get());
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->m_bPassword);
        EXPECT_EQ(record->m_szPassword[0], 0);
        record->m_bPassword = true;
        WideCopy(record->m_szPassword, kTablePasswordSize, u"secret");
        EXPECT_EQ(options.LookupServerOption(sameId.get()), record);
        EXPECT_NE(options.LookupServerOption(other.get()), record);
        // Four lookups over the ids 3 and 4 leave two records.
        EXPECT_EQ(options.GetServerOptionCount(), 2);
        options.Save();
    }
    CGlobalOption options;
    // Even after Save and Load the new object starts with no password, which shows that nothing of
    // the server records was written.
    options.Load();
    const CServerOption* record = options.LookupServerOption(first.get());
    EXPECT_FALSE(record->m_bPassword);
    EXPECT_EQ(record->m_szPassword[0], 0);
}

}
