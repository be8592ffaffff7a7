// Main command 2 as the logon connection hands it over: payload sizes, the
// hot-games copies and the total online count.
#include <gtest/gtest.h>

#include <string>

#include "LogonCommands.h"
#include "ServerListFixture.h"
#include "ServerListMessage.h"
#include "WireBytes.h"

namespace {

using namespace listrecords;

class ServerListMessage : public ServerListFixture {
protected:
    HotGameState hotGames;

    bool send(WORD sub, const std::vector<BYTE>& payload)
    {
        bool handled = HandleServerListMessage(*model, hotGames, sub, payload.data(), static_cast<WORD>(payload.size()));
        check();
        return handled;
    }

    // Kind 300 (the first hot key) and kind 301 under type 3, a station of
    // kind 300 and three servers.
    void sendHotScenario(bool withHotType)
    {
        std::vector<tagListTypeRecord> typeRecords = {Type(3)};
        if (withHotType)
            typeRecords.push_back(Type(9));
        ASSERT_TRUE(send(logon::kSubListTypes, Payload(typeRecords)));
        ASSERT_TRUE(send(logon::kSubListKinds, Payload(std::vector {Kind(3, 300, 40), Kind(3, 301, 7)})));
        ASSERT_TRUE(send(logon::kSubListStations, Payload(std::vector {Station(300, 0, 5)})));
        ASSERT_TRUE(send(logon::kSubListServers,
                         Payload(std::vector {Server(300, 1), Server(300, 2, 5), Server(301, 1)})));
    }
};

struct SizeCase {
    const char* name;
    WORD sub;
    size_t recordSize;
    WORD parentId;
};

class ServerListMessageSize : public ServerListMessage, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ServerListMessageSize, PartialRecordIsRefusedAndInsertsNothing)
{
    // A valid payload of the type first, so that every sub has a parent.
    ASSERT_TRUE(send(logon::kSubListTypes, Payload(std::vector {Type(3)})));
    ASSERT_TRUE(send(logon::kSubListKinds, Payload(std::vector {Kind(3, 1)})));
    int addsBefore = sink().AddCount();
    const SizeCase& param = GetParam();
    for (size_t size : {param.recordSize + 1, param.recordSize - 1, 2 * param.recordSize + 1}) {
        // Whole records in it would be inserted: the u16 at byte 2 names a
        // new type (sub 100), type 3 (kinds, processes) or kind 1.
        std::vector<BYTE> payload(size, 0);
        WriteU16(payload.data(), 2, param.parentId);
        if (size > param.recordSize)
            WriteU16(payload.data(), param.recordSize + 2, param.parentId);
        EXPECT_FALSE(send(param.sub, payload)) << size;
    }
    EXPECT_EQ(sink().AddCount(), addsBefore);
}

INSTANTIATE_TEST_SUITE_P(Subs, ServerListMessageSize,
                         ::testing::Values(SizeCase {"Types", 100, 516, 4}, SizeCase {"Kinds", 101, 144, 3},
                                           SizeCase {"Stations", 102, 72, 1}, SizeCase {"Servers", 103, 84, 1},
                                           SizeCase {"Processes", 106, 148, 3}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(ServerListMessage, KindPayloadOf145BytesIsRefused)
{
    ASSERT_TRUE(send(logon::kSubListTypes, Payload(std::vector {Type(3)})));
    std::vector<BYTE> payload = Payload(std::vector {Kind(3, 1)});
    payload.push_back(0);
    EXPECT_FALSE(send(logon::kSubListKinds, payload));
    EXPECT_EQ(kindCount(), 0);
}

TEST_F(ServerListMessage, OtherSubsAreHandledWithoutEffect)
{
    for (WORD sub : {WORD(105), WORD(99), WORD(107), WORD(0xFFFF)}) {
        EXPECT_TRUE(send(sub, {1, 2, 3}));
    }
    EXPECT_TRUE(send(logon::kSubListTypes, {}));
    EXPECT_EQ(sink().AddCount(), 1);
}

TEST_F(ServerListMessage, HotKindIsShownTwiceWithItsServersCopiedDirectlyBelow)
{
    hotGames.hotKindIds = {300};
    sendHotScenario(true);
    EXPECT_TRUE(hotGames.hotTypeSeen);
    ASSERT_EQ(kindCount(), 3);
    CListKind* ownKind = model->GetKindItem(0);
    CListKind* hotKind = model->GetKindItem(2);
    EXPECT_EQ(ownKind->GetParentItem(), model->FindTypeItem(3));
    EXPECT_EQ(hotKind->GetParentItem(), model->FindTypeItem(9));
    EXPECT_EQ(hotKind->GetRecord().kindId, 300);
    EXPECT_EQ(hotKind->GetRecord().typeId, 9);
    EXPECT_EQ(model->FindKindItem(300), ownKind);

    // Both servers of kind 300 under the hot kind, neither below a station.
    ASSERT_EQ(hotKind->GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CListItem* child = hotKind->GetChildItem(i);
        ASSERT_EQ(child->GetItemKind(), ListItem_Server);
        EXPECT_EQ(static_cast<CListServer*>(child)->GetKindItem(), hotKind);
    }
    EXPECT_EQ(ownKind->SearchServerItem(300, 2, false), nullptr);
    EXPECT_NE(ownKind->SearchServerItem(300, 2, true), nullptr);
    EXPECT_EQ(serverCount(), 5);
}

TEST_F(ServerListMessage, WithoutAHotTypeThereAreNoCopies)
{
    hotGames.hotKindIds = {300};
    sendHotScenario(false);
    EXPECT_FALSE(hotGames.hotTypeSeen);
    EXPECT_EQ(kindCount(), 2);
    EXPECT_EQ(serverCount(), 3);
}

TEST_F(ServerListMessage, HotKindNamedByTwoKeysIsCopiedOnce)
{
    hotGames.hotKindIds = {300, 0, 300};
    sendHotScenario(true);
    EXPECT_EQ(kindCount(), 3);
    EXPECT_EQ(serverCount(), 5);
}

TEST_F(ServerListMessage, TotalCountsEachHotKindTwice)
{
    hotGames.hotKindIds = {300};
    sendHotScenario(true);
    EXPECT_TRUE(send(logon::kSubListFinished, {}));
    // 40 under type 3, 40 again under type 9, and 7.
    EXPECT_EQ(std::u16string(wire::fieldText(model->GetInsideItem(0)->GetRecord().caption, 64)),
              u"游戏大厅 [ 87 ]");
    // The hot copy keeps its count when the kind's count changes.
    EXPECT_TRUE(model->UpdateKindOnline(300, 1));
    EXPECT_TRUE(send(logon::kSubListFinished, {}));
    EXPECT_EQ(std::u16string(wire::fieldText(model->GetInsideItem(0)->GetRecord().caption, 64)),
              u"游戏大厅 [ 48 ]");
}

// A later logon of the run (after switching the account) sends the whole
// list again: the total shows the counts it sends, not those the rooms of
// the earlier visit told.
TEST_F(ServerListMessage, TheListOfALaterLogonBringsItsOwnCounts)
{
    hotGames.hotKindIds = {300};
    auto sendList = [&](DWORD first, DWORD second) {
        ASSERT_TRUE(send(logon::kSubListTypes, Payload(std::vector {Type(3), Type(9)})));
        ASSERT_TRUE(send(logon::kSubListKinds, Payload(std::vector {Kind(3, 300, first), Kind(3, 301, second)})));
        ASSERT_TRUE(send(logon::kSubListServers,
                         Payload(std::vector {Server(300, 1, 0, first), Server(301, 1, 0, second)})));
        ASSERT_TRUE(send(logon::kSubListFinished, {}));
    };
    auto total = [&] { return std::u16string(wire::fieldText(model->GetInsideItem(0)->GetRecord().caption, 64)); };
    sendList(40, 7);
    EXPECT_EQ(total(), u"游戏大厅 [ 87 ]");
    // The rooms of the visit tell the counts of their own servers.
    EXPECT_TRUE(model->UpdateServerOnline(model->FindServerItem(300, 1), 3));
    EXPECT_TRUE(model->UpdateKindOnline(300, 3));
    EXPECT_TRUE(model->UpdateKindOnline(301, 2));
    CListServer* server = model->FindServerItem(300, 1);
    const int refreshes = sink().RefreshCount(server);
    sendList(50, 9);
    EXPECT_EQ(total(), u"游戏大厅 [ 109 ]");
    EXPECT_EQ(server->GetRecord().onlineCount, 50u);
    EXPECT_EQ(model->FindServerItem(301, 1)->GetRecord().onlineCount, 9u);
    // The tree is told, and shows the new count.
    EXPECT_EQ(sink().RefreshCount(server), refreshes + 1);
}

TEST_F(ServerListMessage, ProcessEntriesGoUnderTheirType)
{
    ASSERT_TRUE(send(logon::kSubListTypes, Payload(std::vector {Type(8)})));
    ASSERT_TRUE(send(logon::kSubListProcesses, Payload(std::vector {Process(8, 400), Process(8, 401), Process(2, 1)})));
    EXPECT_EQ(processCount(), 2);
}

} // namespace
