// The server list model: where each record goes in the tree, what is
// skipped, lookups, online counts and the installed test.
#include <gtest/gtest.h>

#include <string>

#include "ServerListFixture.h"
#include "WireBytes.h"

namespace {

using namespace listrecords;

// The length 64 passed here is the capacity of the caption field. The result is a string of its
// own, so comparisons go by content and not by address.
std::u16string caption(const CListInside* item)
{
    return std::u16string(wire::fieldText(item->GetRecord().caption, 64));
}

using ServerListModel = ServerListFixture;

// Nothing is inserted here, so the root has to come from setting the model up. An index one past
// the last item gives null, which also shows that the root is the only inside item.
TEST_F(ServerListModel, RootIsTheFirstBuiltInItemCaptionedWithTheLobbyTitle)
{
    CListInside* root = model->GetInsideItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParentItem(), nullptr);
    EXPECT_EQ(root->GetRecord().imageIndex, 0);
    EXPECT_EQ(caption(root), u"游戏大厅");
    EXPECT_EQ(model->GetInsideItem(1), nullptr);
}

TEST_F(ServerListModel, DuplicatesAndRecordsWithoutParentAreSkipped)
{
    types({Type(3), Type(3), Type(4)});
    EXPECT_EQ(typeCount(), 2);
    kinds({Kind(3, 100), Kind(3, 100), Kind(5, 101), Kind(4, 100)});
    // Kind 100 once under each of its types; type 5 does not exist.
    EXPECT_EQ(kindCount(), 2);
    // Two items now carry kind id 100, one under type 3 and one under type 4. The lookup by id
    // alone gives the one inserted first.
    EXPECT_EQ(model->FindKindItem(100)->GetParentItem(), model->FindTypeItem(3));
    EXPECT_EQ(model->FindKindItem(101), nullptr);
    // Sent again in a second logon: nothing new.
    kinds({Kind(3, 100)});
    // The second entry repeats the first and type 5 does not exist, so one of the three remains.
    // Kind 100 already stands under type 3, yet the process entry with the same pair of ids is
    // kept: entries are compared with entries, not with kinds.
    processes({Process(3, 100), Process(3, 100), Process(5, 1)});
    EXPECT_EQ(kindCount(), 2);
    EXPECT_EQ(processCount(), 1);
}

TEST_F(ServerListModel, InstalledFollowsTheTypeOrTheProgramFile)
{
    installedFiles = {u"present.exe"};
    build();
    types({Type(3), Type(6), Type(7), Type(8)});
    // Kinds 1 and 2 stand under type 3, where the file decides: missing.exe gives false and
    // present.exe gives true. Kinds 3, 4 and 5 name the missing file too, but types 6, 7 and 8
    // make them installed without it.
    kinds({Kind(3, 1, 0, u"missing.exe"), Kind(3, 2, 0, u"present.exe"), Kind(6, 3, 0, u"missing.exe"),
           Kind(7, 4, 0, u"missing.exe"), Kind(8, 5, 0, u"missing.exe")});
    processes({Process(7, 6, 0, u"missing.exe"), Process(3, 7, 0, u"present.exe")});
    const struct {
        WORD kindId;
        bool installed;
    } expected[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, true}};
    for (const auto& e : expected)
        EXPECT_EQ(model->FindKindItem(e.kindId)->IsInstalled(), e.installed) << "kind " << e.kindId;
    // Process entries are tested whatever their type.
    EXPECT_FALSE(model->GetProcessItem(0)->IsInstalled());
    EXPECT_TRUE(model->GetProcessItem(1)->IsInstalled());
}

TEST_F(ServerListModel, RefreshKindInstallTestsEveryKindOfThatIdAgain)
{
    types({Type(3), Type(9)});
    // The kinds keep the order they are sent in, so indexes 0 and 1 are the two items of kind 300
    // and index 2 is kind 301. All three name the same file, which leaves the id as the only thing
    // that can tell them apart in the refresh.
    kinds({Kind(3, 300, 0, u"late.exe"), Kind(9, 300, 0, u"late.exe"), Kind(3, 301, 0, u"late.exe")});
    EXPECT_FALSE(model->GetKindItem(0)->IsInstalled());
    installedFiles = {u"late.exe"};
    model->RefreshKindInstall(300);
    check();
    EXPECT_TRUE(model->GetKindItem(0)->IsInstalled());
    EXPECT_TRUE(model->GetKindItem(1)->IsInstalled());
    // The file of kind 301 exists by now as well, but its item keeps the answer from its insertion
    // until a refresh names its own id.
    EXPECT_FALSE(model->GetKindItem(2)->IsInstalled());
    EXPECT_EQ(sink().RefreshCount(model->GetKindItem(0)), 1);
    EXPECT_EQ(sink().RefreshCount(model->GetKindItem(1)), 1);
    EXPECT_EQ(sink().RefreshCount(model->GetKindItem(2)), 0);
}

// The refresh tests the client program file again for kinds of every type,
// those the type alone counts as installed at insertion too.
TEST_F(ServerListModel, RefreshKindInstallTestsTheFileWhateverTheType)
{
    types({Type(6), Type(7), Type(8)});
    kinds({Kind(6, 400, 0, u"gone.exe"), Kind(7, 401, 0, u"gone.exe"), Kind(8, 402, 0, u"here.exe")});
    // The list of files is filled only after the kinds are in. What the loop asserts before each
    // refresh therefore comes from the type alone, even for here.exe.
    installedFiles = {u"here.exe"};
    // The first entry spells out its type so that the element type of the list can be deduced; the
    // others convert to it.
    for (const auto& [kindId, installed] : {std::pair<WORD, bool> {400, false}, {401, false}, {402, true}}) {
        ASSERT_TRUE(model->FindKindItem(kindId)->IsInstalled()) << "kind " << kindId;
        model->RefreshKindInstall(kindId);
        EXPECT_EQ(model->FindKindItem(kindId)->IsInstalled(), installed) << "kind " << kindId;
        // Kind 402 is installed before and after its refresh, and the view is still told once: the
        // notice does not depend on a change.
        EXPECT_EQ(sink().RefreshCount(model->FindKindItem(kindId)), 1) << "kind " << kindId;
    }
}

TEST_F(ServerListModel, StationsFollowTheirParentsInArrivalOrder)
{
    types({Type(3)});
    kinds({Kind(3, 1), Kind(3, 2)});
    // The child of station 5 comes before any station 5 and is skipped; the
    // top-level station 6 goes directly under the kind.
    stations({Station(1, 5, 7), Station(1, 0, 6)});
    EXPECT_EQ(stationCount(), 1);
    EXPECT_EQ(model->GetStationItem(0)->GetRecord().stationId, 6);
    EXPECT_EQ(model->GetStationItem(0)->GetParentItem(), model->FindKindItem(1));
    // Alternating kinds with the same station ids: each child finds the
    // station of its own kind.
    stations({Station(1, 0, 5), Station(2, 0, 5), Station(1, 5, 7), Station(2, 5, 7), Station(1, 7, 8),
              Station(1, 0, 6)});
    // One station was there and six are sent, of which Station(1, 0, 6) is a repeat: 1 + 5 = 6.
    // Station 7 of kind 1 gets in this time, because its parent 5 now comes before it and the
    // earlier skip left nothing behind.
    EXPECT_EQ(stationCount(), 6);
    CListKind* kind1 = model->FindKindItem(1);
    CListKind* kind2 = model->FindKindItem(2);
    // With true as the last argument the search goes below the direct children. Station 8 is
    // reached through kind 1, station 5 and station 7.
    CListStation* deep = kind1->SearchStationItem(1, 8, true);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(static_cast<CListStation*>(deep->GetParentItem())->GetRecord().stationId, 7);
    EXPECT_EQ(deep->GetKindItem(), kind1);
    EXPECT_EQ(kind2->SearchStationItem(2, 7, true)->GetParentItem(), kind2->SearchStationItem(2, 5, false));
    // With false only the direct children count. Station 7 hangs under station 5, so it is not
    // found, while station 5 itself was found that way just above.
    EXPECT_EQ(kind2->SearchStationItem(2, 7, false), nullptr);
}

TEST_F(ServerListModel, ServersGoUnderTheirStationOrKind)
{
    types({Type(3)});
    kinds({Kind(3, 1), Kind(3, 2)});
    stations({Station(1, 0, 5), Station(1, 5, 6)});
    // A server whose station is missing is skipped; the next one of the
    // same kind with station 0 goes under the kind.
    int batchesBefore = sink().BatchCount();
    // A server is known by its kind and server id, not by its station. Server 12 of kind 1 is kept
    // under station 6, and its second record with station 0 is a repeat. Server 12 of kind 2 is a
    // different server. Kind 3 does not exist, so three of the six records remain.
    servers({Server(1, 10, 99), Server(1, 11, 0), Server(1, 12, 6), Server(1, 12, 0), Server(2, 12, 0),
             Server(3, 13, 0)});
    EXPECT_EQ(serverCount(), 3);
    // The three runs are server 11 under kind 1, server 12 under station 6 and server 12 under
    // kind 2. Skipped records start no run.
    EXPECT_EQ(sink().BatchCount() - batchesBefore, 3) << "the view hears once per run under one parent";
    CListKind* kind1 = model->FindKindItem(1);
    EXPECT_EQ(model->FindServerItem(1, 10), nullptr);
    EXPECT_EQ(model->FindServerItem(1, 11)->GetParentItem(), kind1);
    EXPECT_EQ(model->FindServerItem(1, 12)->GetParentItem(), kind1->SearchStationItem(1, 6, true));
    // The kind is found from any depth: this server stands under station 6, which stands under
    // station 5.
    EXPECT_EQ(model->FindServerItem(1, 12)->GetKindItem(), kind1);
    EXPECT_EQ(model->FindServerItem(2, 12)->GetParentItem(), model->FindKindItem(2));
    EXPECT_EQ(model->FindServerItem(3, 13), nullptr);
}

TEST_F(ServerListModel, HotServerCopiesGoDirectlyUnderTheHotKindOnce)
{
    types({Type(3), Type(9)});
    kinds({Kind(3, 300), Kind(9, 300)});
    stations({Station(300, 0, 5)});
    servers({Server(300, 1, 5)});
    CListKind* hotKind = model->GetKindItem(1);
    // The second round sends the same copy again. The call still succeeds but adds nothing, so the
    // count stays at two: the server under station 5 and its one copy. The record names station 5,
    // which the hot kind does not have, and the copy is placed all the same.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(model->InsertHotServer(Server(300, 1, 5), 9));
        check();
    }
    ASSERT_EQ(serverCount(), 2);
    EXPECT_EQ(model->GetServerItem(1)->GetParentItem(), hotKind);
    EXPECT_EQ(model->GetServerItem(1)->GetKindItem(), hotKind);
    // The one under its own kind is found first.
    EXPECT_EQ(model->FindServerItem(300, 1), model->GetServerItem(0));
    EXPECT_EQ(model->FindKindItem(300), model->GetKindItem(0));
    // No such type, or no such kind under it: nothing.
    EXPECT_TRUE(model->InsertHotServer(Server(300, 2), 4));
    // Type 9 exists here but has no kind 301. The call returns true although nothing was added, so
    // its result does not tell whether a copy was placed.
    EXPECT_TRUE(model->InsertHotServer(Server(301, 2), 9));
    check();
    EXPECT_EQ(serverCount(), 2);
}

TEST_F(ServerListModel, OnlineUpdatesChangeOneItemAndTellTheView)
{
    types({Type(3), Type(9)});
    // Both items start at 10, so a change to the wrong one would show.
    kinds({Kind(3, 300, 10), Kind(9, 300, 10)});
    servers({Server(300, 1, 0, 4)});
    CListServer* server = model->FindServerItem(300, 1);
    EXPECT_FALSE(model->UpdateServerOnline(nullptr, 5));
    EXPECT_TRUE(model->UpdateServerOnline(server, 77));
    EXPECT_EQ(server->GetRecord().onlineCount, 77u);
    EXPECT_EQ(sink().RefreshCount(server), 1);
    // A hot kind: only the item under its own type changes.
    EXPECT_TRUE(model->UpdateKindOnline(300, 55));
    EXPECT_EQ(model->GetKindItem(0)->GetRecord().onlineCount, 55u);
    EXPECT_EQ(model->GetKindItem(1)->GetRecord().onlineCount, 10u);
    EXPECT_EQ(sink().RefreshCount(model->GetKindItem(1)), 0);
    EXPECT_FALSE(model->UpdateKindOnline(999, 1));
    check();
}

TEST_F(ServerListModel, TotalOnlineCaptionFollowsTheShowOnlineSwitch)
{
    EXPECT_TRUE(model->UpdateTotalOnline(1234));
    EXPECT_EQ(caption(model->GetInsideItem(0)), u"游戏大厅 [ 1234 ]");
    EXPECT_EQ(sink().RefreshCount(model->GetInsideItem(0)), 1);
    // The largest 32-bit count must come out unsigned; read as a signed number it would be -1.
    EXPECT_TRUE(model->UpdateTotalOnline(4294967295u));
    EXPECT_EQ(caption(model->GetInsideItem(0)), u"游戏大厅 [ 4294967295 ]");

    showOnlineCount = false;
    build();
    // With the switch off the update still reports success, and only the number is left out of the
    // caption.
    EXPECT_TRUE(model->UpdateTotalOnline(1234));
    EXPECT_EQ(caption(model->GetInsideItem(0)), u"游戏大厅");
}

TEST(ServerListModelWithoutView, TotalNeedsARootAndTypesStandAtTheTopWithoutOne)
{
    ServerListEnvironment environment;
    // This model is made without the fixture, so it has neither a root nor a view. The total has
    // no caption to go into, and expanding fails even for an item that exists.
    CServerListManager model(environment);
    EXPECT_FALSE(model.UpdateTotalOnline(5));
    EXPECT_FALSE(model.ExpandItem(nullptr));
    tagListTypeRecord type = Type(3);
    ASSERT_TRUE(model.InsertTypes(&type, 1));
    EXPECT_EQ(model.GetTypeItem(0)->GetParentItem(), nullptr);
    EXPECT_FALSE(model.ExpandItem(model.GetTypeItem(0)));
}

TEST_F(ServerListModel, ExpandGoesToTheView)
{
    types({Type(3)});
    EXPECT_TRUE(model->ExpandItem(model->GetTypeItem(0)));
    EXPECT_EQ(sink().NodeOf(model->GetTypeItem(0))->expands, 1);
}

TEST_F(ServerListModel, DeeplyNestedStationsAreSearchedWithoutRecursion)
{
    types({Type(3)});
    kinds({Kind(3, 1)});
    // Each station names the one before it as its parent. Station 1 has parent 0 and goes under
    // the kind, station 2 goes under station 1, and so on down to 20000 levels. A search that
    // called itself once per level would need as many stack frames.
    std::vector<tagListStationRecord> chain;
    for (WORD id = 1; id <= 20000; ++id)
        chain.push_back(Station(1, static_cast<WORD>(id - 1), id));
    ASSERT_TRUE(model->InsertStations(chain.data(), chain.size()));
    EXPECT_EQ(stationCount(), 20000);
    // No checker here: it searches every station and would take long.
    tagListServerRecord server = Server(1, 1, 20000);
    ASSERT_TRUE(model->InsertServers(&server, 1));
    CListKind* kind = model->FindKindItem(1);
    EXPECT_EQ(kind->SearchServerItem(1, 1, true), model->GetServerItem(0));
    EXPECT_EQ(kind->SearchStationItem(1, 20000, true)->GetRecord().parentStationId, 19999);
    // Server 2 does not exist, so the search has to go through the whole chain before it can give
    // null.
    EXPECT_EQ(kind->SearchServerItem(1, 2, true), nullptr);
}

} // namespace
