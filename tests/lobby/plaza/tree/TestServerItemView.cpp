// The server tree window, headless: nodes and captions from the model, game
// logos from the stand-in game programs beside this test, the kind's online
// sum, the clicks that reach the frame's sink, and the own painting.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "IniFile.h"

#include "CDC.h"
#include "ProgramResources.h"
#include "WindowApi.h"

#include "ListRecordBuilders.h"
#include "ServerItemView.h"
#include "ServerListManager.h"
#include "TreeCtrlSink.h"
#include "WindowTestSupport.h"

namespace {

using listrecords::Kind;
using listrecords::Server;
using listrecords::Station;
using listrecords::Type;

// Equality compares the item and node by address, so a match means the very same model item and
// tree node, not one that looks alike.
struct SinkCall {
    std::string operation;
    CListItem* item;
    HTREEITEM node;
    bool operator==(const SinkCall&) const = default;
};

// All six notifications go into one list through Record, so a test can check the order between
// different operations as well as their arguments.
class RecordingTreeSink : public ITreeCtrlSink {
public:
    std::vector<SinkCall> calls;
    CTreeCtrl* tree = nullptr;

    LRESULT OnTreeLeftClick(CListItem* item, HTREEITEM node, CTreeCtrl* from) override { return Record("left", item, node, from); }
    LRESULT OnTreeRightClick(CListItem* item, HTREEITEM node, CTreeCtrl* from) override { return Record("right", item, node, from); }
    LRESULT OnTreeLeftDBClick(CListItem* item, HTREEITEM node, CTreeCtrl* from) override { return Record("left double", item, node, from); }
    LRESULT OnTreeRightDBClick(CListItem* item, HTREEITEM node, CTreeCtrl* from) override { return Record("right double", item, node, from); }
    LRESULT OnTreeSelectChanged(CListItem* item, HTREEITEM node, CTreeCtrl* from) override { return Record("selected", item, node, from); }
    LRESULT OnTreeItemExpanded(CListItem* item, HTREEITEM node, CTreeCtrl* from) override { return Record("expanded", item, node, from); }

    // The calls of one operation.
    std::vector<SinkCall> Of(const std::string& operation) const
    {
        // The result is a copy in the order of arrival; clearing or extending the calls later does
        // not change it.
        std::vector<SinkCall> found;
        for (const SinkCall& call : calls) {
            if (call.operation == operation)
                found.push_back(call);
        }
        return found;
    }

private:
    LRESULT Record(const char* operation, CListItem* item, HTREEITEM node, CTreeCtrl* from)
    {
        // The sender is kept outside the call records, so expected lists need not name it; it
        // holds the tree of the latest call only.
        tree = from;
        calls.push_back({operation, item, node});
        return 0;
    }
};

ServerListEnvironment TestEnvironment()
{
    // Whether a program is installed is decided by name alone, without looking at the disk: only
    // missing10.exe counts as absent. Client texts come back as their built-in wording, which is
    // why the root can be expected to read 游戏大厅.
    ServerListEnvironment environment;
    environment.isProgramInstalled = [](const WCHAR* program) { return CString(program) != u"missing10.exe"; };
    environment.showOnlineCount = true;
    environment.clientText = [](const WCHAR*, const WCHAR* builtInText) { return CString(builtInText); };
    return environment;
}

ServerTreeSettings TestSettings()
{
    // This name is also the name of kind 200 in the tests, so that kind's row qualifies for the
    // hot badge as soon as its caption has a count.
    ServerTreeSettings settings;
    settings.hotNames[2] = u"斗牛";
    return settings;
}

class ServerItemViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame comes first because the view is its child window, and the view must exist
        // before the model gets it as list sink. A failed ASSERT here keeps the test body from
        // running at all.
        ASSERT_TRUE(frame.CreateFrame(RECT{20, 20, 420, 620}));
        ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 560}, &frame, 1032));
        ASSERT_TRUE(view.InitServerItemView(&sink));
        ASSERT_TRUE(model.SetListSink(&view));
        ASSERT_TRUE(view.LoadButtonImages(330, 331, RGB(255, 0, 255)));
    }

    // A type with one installed kind that has two servers of its own and a
    // station with a third server.
    void FillOneGame()
    {
        // Records go in from parent to child, because each names its parent by id: the kind names
        // type 1, the station kind 200, the third server station 7.
        const tagListTypeRecord types[] = {Type(1, u"棋牌游戏")};
        ASSERT_TRUE(model.InsertTypes(types, 1));
        const tagListKindRecord kinds[] = {Kind(1, 200, 0, u"logogame10.exe", u"斗牛")};
        ASSERT_TRUE(model.InsertKinds(kinds, 1));
        const tagListStationRecord stations[] = {Station(200, 0, 7, u"新手区")};
        ASSERT_TRUE(model.InsertStations(stations, 1));
        // The third number is the station, with 0 for a server straight under its kind. The counts
        // 10, 20 and 100 are the starting point of the sums in the online count test.
        const tagListServerRecord servers[] = {Server(200, 1, 0, 10, u"一号房"), Server(200, 2, 0, 20, u"二号房"),
                                               Server(200, 3, 7, 100, u"三号房")};
        ASSERT_TRUE(model.InsertServers(servers, 3));
        kind = model.FindKindItem(200);
        ASSERT_NE(kind, nullptr);
        // This opens the root only, so the type's row shows. A test that needs the rows of kinds
        // or servers must expand the type and the kind itself.
        model.ExpandItem(model.GetInsideItem(0));
    }

    static HTREEITEM NodeOf(CListItem* item) { return static_cast<HTREEITEM>(item->GetTreeNode()); }

    // TRUE asks for the rectangle of the text only, not of the whole row. The call fails for a
    // node hidden under a closed parent, so the ancestors must be expanded before any of the
    // position helpers is used.
    RECT TextRect(CListItem* item)
    {
        RECT text{};
        EXPECT_TRUE(view.GetItemRect(NodeOf(item), &text, TRUE));
        return text;
    }

    // The margin of 4 and the button size of 11 are those of the button area test for the
    // captions. A text at x 60 gives 60 - 4 - 5 = 51, inside the button's 45 to 56.
    POINT ButtonCentre(CListItem* item)
    {
        RECT text = TextRect(item);
        return POINT{text.left - 4 - 11 / 2, (text.top + text.bottom) / 2};
    }

    // x 290 is close to the right edge of the 300 wide view. It is far from the expand button, so
    // a click cannot toggle, and a pixel read there shows the row's background instead of letters
    // or images.
    POINT RowRightEnd(CListItem* item)
    {
        RECT text = TextRect(item);
        return POINT{290, (text.top + text.bottom) / 2};
    }

    // The start value -1 is no image index the tests expect, so a query that fills in nothing
    // shows up as a mismatch.
    int ImageOf(CListItem* item)
    {
        int image = -1;
        int selected = -1;
        view.GetItemImage(NodeOf(item), image, selected);
        return image;
    }

    FrameStandIn frame;
    CServerItemView view{TestSettings()};
    // Declared after the view, the model is destroyed before it, so the list sink it was given
    // still exists at that moment.
    CServerListManager model{TestEnvironment()};
    RecordingTreeSink sink;
    CListKind* kind = nullptr;
};

TEST_F(ServerItemViewTest, NodesFollowTheModelWithCaptionsAndImages)
{
    FillOneGame();
    const tagListTypeRecord web[] = {Type(7, u"网页游戏")};
    ASSERT_TRUE(model.InsertTypes(web, 1));
    // Both kinds name the program that counts as absent, but only 202 is expected with the hint
    // and image 3. Kind 201 belongs to type 7 and shows its bare name, neither count nor hint,
    // with the same image 9 as its type.
    const tagListKindRecord kinds[] = {Kind(7, 201, 4, u"missing10.exe", u"小游戏"), Kind(1, 202, 0, u"missing10.exe", u"麻将")};
    ASSERT_TRUE(model.InsertKinds(kinds, 2));

    CListItem* root = model.GetInsideItem(0);
    CListType* type = model.FindTypeItem(1);
    CListType* webType = model.FindTypeItem(7);
    HTREEITEM typeNode = NodeOf(type);
    EXPECT_EQ(view.GetParentItem(typeNode), NodeOf(root));
    // The node's data is the address of its model item, the way back from a row to the model.
    // TreeWalk below depends on the same link.
    EXPECT_EQ(view.GetItemData(NodeOf(kind)), reinterpret_cast<DWORD_PTR>(kind));
    EXPECT_EQ(view.GetItemText(NodeOf(root)), CString(u"游戏大厅"));
    EXPECT_EQ(view.GetItemState(typeNode, TVIS_BOLD), TVIS_BOLD);

    struct Case {
        CListItem* item;
        const WCHAR* caption;
        int image;
    };
    CListServer* first = model.FindServerItem(200, 1);
    // The kind reads 0 although its servers hold 10 + 20 + 100 players: inserting servers leaves
    // the count of the kind's own record in place, and the sum is only made when a server's count
    // is updated.
    const Case cases[] = {
        {root, u"游戏大厅", 0},
        {type, u"棋牌游戏", 1},
        {webType, u"网页游戏", 9},
        {kind, u"斗牛[ 0 ]", 11},   // the fixture program's logo, the first behind bitmap 116
        {model.FindKindItem(201), u"小游戏", 9},
        {model.FindKindItem(202), u"麻将[ 0 ] （双击安装）", 3},
        {model.GetStationItem(0), u"新手区", 2},
        {first, u"一号房 [ 10 ]", 5},
    };
    for (const Case& c : cases) {
        // NodeOf reads through the item, so a failed lookup has to stop the test before the next
        // line.
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(view.GetItemText(NodeOf(c.item)), CString(c.caption)) << CString(c.caption).ToUtf8();
        EXPECT_EQ(ImageOf(c.item), c.image) << CString(c.caption).ToUtf8();
    }
    // Only the root was expanded so far, so this is the type's first expansion, and the view must
    // carry it out on its own node.
    EXPECT_TRUE(model.ExpandItem(type));
    EXPECT_TRUE(view.GetItemState(typeNode, TVIS_EXPANDED));
}

TEST_F(ServerItemViewTest, GameLogosAreCachedAndAMissingLogoIsLookedForAgain)
{
    // No game is filled in here, so the logo cache starts empty and this call has to load the logo
    // from the program. Index 11 is the first one behind the built-in images.
    ASSERT_EQ(view.GetGameImageIndex(u"logogame10.exe", 200), 11);
    // Reading a logo makes the game program the resource source for a moment. If it were not set
    // back, later resource loads of the lobby would look in the game's file.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle()) << "the program is the resource source again";
    EXPECT_EQ(view.GetGameImageIndex(u"logogame10.exe", 200), 11);
    // The cache is keyed by the kind's id alone: this program has no logo of its own, yet id 200
    // still gives the one loaded before.
    EXPECT_EQ(view.GetGameImageIndex(u"plaingame10.exe", 200), 11) << "by id, whatever the file";
    ASSERT_EQ(view.GetLogoCache().GetCount(), 1);

    struct Case {
        const WCHAR* program;
        WORD id;
    };
    // Every case has an id of its own, so none can be answered from the entry for id 200; all of
    // them must fall back to image 4.
    const Case noLogo[] = {
        {u"plaingame10.exe", 300},     // a program without GAME_LOGO
        {u"nosuchgame10.exe", 301},    // no such file
        {u"../tree/logogame10.exe", 302},   // outside the program folder: never opened
        {u"", 303},
    };
    for (const Case& c : noLogo) {
        EXPECT_EQ(view.GetGameImageIndex(c.program, c.id), 4) << CString(c.program).ToUtf8();
        EXPECT_EQ(view.GetGameImageIndex(c.program, c.id), 4) << "asked again";
    }
    EXPECT_EQ(view.GetLogoCache().GetCount(), 1) << "nothing cached for a missing logo";
    // The new index is 12, directly behind 11, so the failed lookups above added no image either.
    // The same program under another id is loaded a second time.
    EXPECT_EQ(view.GetGameImageIndex(u"logogame10.exe", 304), 12) << "another id loads again";
}

TEST_F(ServerItemViewTest, AServerCountMakesItsKindTheSumOfAllItsServers)
{
    FillOneGame();
    // A station inside the station, with a server of its own: stations nest.
    const tagListStationRecord inner[] = {Station(200, 7, 8, u"高手区")};
    // The second number of a station is its parent station, so station 8 lies inside station 7,
    // and the server inserted next is two stations below the kind.
    ASSERT_TRUE(model.InsertStations(inner, 1));
    const tagListServerRecord deepServer[] = {Server(200, 4, 8, 5, u"四号房")};
    ASSERT_TRUE(model.InsertServers(deepServer, 1));

    struct Step {
        const char* name;
        WORD serverId;
        DWORD count;
        DWORD kindCount;
        const char16_t* kindCaption;
        const char16_t* serverCaption;
    };
    // The steps build on each other. Before them the servers hold 10, 20, 100 and 5. Setting the
    // first to 15 gives 15 + 20 + 100 + 5 = 140, then 70 in place of 100 gives 110, 6 in place of
    // 5 gives 111, and 0 in place of 15 gives 96. Reordering the steps changes every expected sum.
    const Step steps[] = {
        {"a server straight under the kind", 1, 15, 140, u"斗牛[ 140 ]", u"一号房 [ 15 ]"},
        {"a server in a station", 3, 70, 110, u"斗牛[ 110 ]", u"三号房 [ 70 ]"},
        {"a server in a station's station", 4, 6, 111, u"斗牛[ 111 ]", u"四号房 [ 6 ]"},
        {"the last player leaves a room", 1, 0, 96, u"斗牛[ 96 ]", u"一号房 [ 0 ]"},
    };
    for (const Step& step : steps) {
        CListServer* server = model.FindServerItem(200, step.serverId);
        // This one call must change the server's count, recompute the kind over all station levels
        // and refresh both rows; nothing else is called before the checks.
        ASSERT_TRUE(model.UpdateServerOnline(server, step.count)) << step.name;
        EXPECT_EQ(kind->GetRecord().onlineCount, step.kindCount) << step.name;
        EXPECT_EQ(view.GetItemText(NodeOf(kind)), CString(step.kindCaption)) << step.name;
        EXPECT_EQ(view.GetItemText(NodeOf(server)), CString(step.serverCaption)) << step.name;
    }
}

TEST_F(ServerItemViewTest, AKindWhoseRoomsAllStandInStationsReadsTheirSum)
{
    // The hall's own shape: every room of the kind in a station.
    const tagListTypeRecord types[] = {Type(1, u"扑克游戏")};
    ASSERT_TRUE(model.InsertTypes(types, 1));
    // The record's count of 16 already equals the 8 + 8 of the two rooms, so a kind that kept its
    // record's number would show 16 and not the 15 expected below.
    const tagListKindRecord kinds[] = {Kind(1, 300, 16, u"logogame10.exe", u"百人牛牛")};
    ASSERT_TRUE(model.InsertKinds(kinds, 1));
    const tagListStationRecord stations[] = {Station(300, 0, 1, u"初级场"), Station(300, 0, 2, u"高级场")};
    ASSERT_TRUE(model.InsertStations(stations, 2));
    const tagListServerRecord servers[] = {Server(300, 1, 1, 8, u"牛牛一号房"), Server(300, 2, 2, 8, u"牛牛二号房")};
    ASSERT_TRUE(model.InsertServers(servers, 2));
    CListKind* hall = model.FindKindItem(300);
    model.ExpandItem(model.GetInsideItem(0));

    // The player leaves the first room: it keeps the seven left.
    ASSERT_TRUE(model.UpdateServerOnline(model.FindServerItem(300, 1), 7));
    EXPECT_EQ(view.GetItemText(NodeOf(hall)), CString(u"百人牛牛[ 15 ]"));
    // The other room must keep its own 8: the update touches the changed server and the kind, not
    // its neighbours.
    EXPECT_EQ(view.GetItemText(NodeOf(model.FindServerItem(300, 2))), CString(u"牛牛二号房 [ 8 ]"));
}

TEST_F(ServerItemViewTest, ClicksSelectToggleOnTheButtonAndReachTheSink)
{
    FillOneGame();
    // The kind's row must be visible before its position is asked for, and pending messages are
    // handled before the first click.
    model.ExpandItem(model.FindTypeItem(1));
    WindowTesting::ProcessPendingMessages();
    HTREEITEM kindNode = NodeOf(kind);

    // One click on the button does three things: it toggles the node, selects it and reports a
    // single left click.
    WindowTesting::Click(view, ButtonCentre(kind));
    EXPECT_TRUE(view.GetItemState(kindNode, TVIS_EXPANDED));
    EXPECT_EQ(view.GetSelectedItem(), kindNode);
    EXPECT_EQ(sink.Of("left"), (std::vector<SinkCall>{{"left", kind, kindNode}}));
    // Expanding the root and the type may have reported expansions too, so only the last one is
    // compared with the kind.
    ASSERT_FALSE(sink.Of("expanded").empty());
    EXPECT_EQ(sink.Of("expanded").back(), (SinkCall{"expanded", kind, kindNode}));
    EXPECT_EQ(sink.tree, &view);
    // The second click closes the node and the third opens it again, because the steps below need
    // the server rows on screen.
    WindowTesting::Click(view, ButtonCentre(kind));
    EXPECT_FALSE(view.GetItemState(kindNode, TVIS_EXPANDED));
    WindowTesting::Click(view, ButtonCentre(kind));
    ASSERT_TRUE(view.GetItemState(kindNode, TVIS_EXPANDED));

    // On the caption a click selects without toggling.
    CListServer* second = model.FindServerItem(200, 2);
    HTREEITEM secondNode = NodeOf(second);
    // The clicks on the button are dropped here, so the list compared below starts with the click
    // on the caption.
    sink.calls.clear();
    WindowTesting::Click(view, RowRightEnd(kind));
    EXPECT_TRUE(view.GetItemState(kindNode, TVIS_EXPANDED));
    POINT onSecond = RowRightEnd(second);
    WindowTesting::InjectMouse(view, WM_RBUTTONDOWN, onSecond, MK_RBUTTON);
    WindowTesting::InjectMouse(view, WM_RBUTTONUP, onSecond);
    EXPECT_EQ(view.GetSelectedItem(), secondNode) << "the right button selects too";
    // A double click is sent as the double press and its release, without a first click. The list
    // below therefore expects "left double" followed by "left": the plain click is reported on
    // release. The right button behaves the same way.
    WindowTesting::InjectMouse(view, WM_LBUTTONDBLCLK, onSecond, MK_LBUTTON);
    WindowTesting::InjectMouse(view, WM_LBUTTONUP, onSecond);
    WindowTesting::InjectMouse(view, WM_RBUTTONDBLCLK, onSecond, MK_RBUTTON);
    WindowTesting::InjectMouse(view, WM_RBUTTONUP, onSecond);
    // This point lies below the last row. The click is still reported, but with a null item and a
    // null node, so a sink must be ready for both.
    POINT below{150, 540};
    WindowTesting::Click(view, below);

    std::vector<SinkCall> clicks;
    // Selection and expansion reports are left out, so the comparison fixes the order of the mouse
    // reports alone and does not depend on how the others fall between them.
    for (const SinkCall& call : sink.calls) {
        if (call.operation != "selected" && call.operation != "expanded")
            clicks.push_back(call);
    }
    EXPECT_EQ(clicks, (std::vector<SinkCall>{{"left", kind, kindNode},
                                             {"right", second, secondNode},
                                             {"left double", second, secondNode},
                                             {"left", second, secondNode},
                                             {"right double", second, secondNode},
                                             {"right", second, secondNode},
                                             {"left", nullptr, nullptr}}));
    std::vector<SinkCall> selections = sink.Of("selected");
    ASSERT_FALSE(selections.empty());
    // The last selection is still the second server, so the click on the empty area reported no
    // new one.
    EXPECT_EQ(selections.back(), (SinkCall{"selected", second, secondNode}));
}

TEST_F(ServerItemViewTest, TheTreePaintsItsRowsItself)
{
    FillOneGame();
    // Type and kind must both be open, or the server and station rows would have no rectangle to
    // sample.
    model.ExpandItem(model.FindTypeItem(1));
    model.ExpandItem(kind);
    CListServer* first = model.FindServerItem(200, 1);
    CListServer* second = model.FindServerItem(200, 2);
    view.SetFocus();
    view.SelectItem(NodeOf(first));
    // Moving the mouse is enough to make a row the hover row; no button is pressed, and the
    // selection stays on the first server.
    WindowTesting::InjectMouse(view, WM_MOUSEMOVE, RowRightEnd(second));
    EXPECT_EQ(view.GetHoverItem(), NodeOf(second));
    // The repaints asked for by the selection and the hover have to be done before any pixel is
    // read.
    WindowTesting::ProcessPendingMessages();

    RECT stationText = TextRect(model.GetStationItem(0));
    RECT kindText = TextRect(kind);
    struct Case {
        const char* what;
        POINT point;
        COLORREF colour;
    };
    // A COLORREF holds blue in the high byte and red in the low one, so 0xF37C7C is a light blue
    // with red 7C, green 7C and blue F3. A rectangle's bottom is exclusive: bottom - 1 is the last
    // pixel line of a row, where the row line runs, and bottom - 3 is already clear of it.
    const Case cases[] = {
        {"selected inner row", RowRightEnd(first), COLORREF(0xF37C7C)},
        {"hover inner row", RowRightEnd(second), COLORREF(0xA8A8A8)},
        {"outer row: no background", RowRightEnd(kind), RGB(255, 255, 255)},
        {"row line under an inner row", POINT{290, stationText.bottom - 1}, COLORREF(0xEBEBEB)},
        {"inner row without background", POINT{290, stationText.bottom - 3}, RGB(255, 255, 255)},
        {"row line under an outer row", POINT{290, kindText.bottom - 1}, COLORREF(0xEBEBEB)},
        {"below the rows", POINT{290, 550}, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowTesting::PixelAt(view, c.point), c.colour) << c.what;

    // The kind's logo: the fixture's green, drawn at the text left, 3 above
    // the centred button; the kind's row shows its button (not magenta).
    POINT logo{kindText.left + 8, kindText.top + (kindText.bottom - kindText.top - 11) / 2 - 3 + 8};
    // The point is 8 pixels right of and below the logo's corner. In a row 24 high the button
    // starts at (24 - 11) / 2 = 6, the logo at 3, and the sample lies at 11.
    EXPECT_EQ(WindowTesting::PixelAt(view, logo), RGB(30, 160, 90));

    // Another item under the mouse becomes the hover row; leaving the rows
    // keeps it.
    WindowTesting::InjectMouse(view, WM_MOUSEMOVE, RowRightEnd(first));
    // y 540 is below the rows, where no item can take over the hover, so the first server keeps
    // it.
    WindowTesting::InjectMouse(view, WM_MOUSEMOVE, POINT{150, 540});
    EXPECT_EQ(view.GetHoverItem(), NodeOf(first));
    WindowTesting::ProcessPendingMessages();
    // White here shows that the row which lost the hover was repainted as well, not only the one
    // that gained it.
    EXPECT_EQ(WindowTesting::PixelAt(view, RowRightEnd(second)), RGB(255, 255, 255));
}

// Hands each new item to the view alone, as a model without runs would.
class OneAtATimeSink : public IServerListSink {
public:
    // Only a reference is kept, so the view must outlive this sink. Each operation passes straight
    // through, which leaves the view's handling of single items as the yardstick for its handling
    // of runs.
    explicit OneAtATimeSink(CServerItemView& view) : m_view(view) {}
    bool ExpandListEntry(CListItem* item) override { return m_view.ExpandListEntry(item); }
    void RefreshListEntry(CListItem* item) override { m_view.RefreshListEntry(item); }
    void AddListEntry(CListItem* item) override { m_view.AddListEntry(item); }

private:
    CServerItemView& m_view;
};

// Every node depth first: its depth, caption, image, bold state and item.
std::vector<std::string> TreeWalk(const CServerItemView& view, const CServerListManager& model)
{
    std::vector<std::string> nodes;
    // The nodes still to visit form a stack with their depth, so no recursion is needed.
    std::vector<std::pair<HTREEITEM, int>> pending;
    for (HTREEITEM top = view.GetRootItem(); top; top = view.GetNextSiblingItem(top))
        pending.emplace_back(top, 0);
    // Nodes are taken from the back, so the list is turned round to visit the first top node
    // first. The children below are pushed in reverse for the same reason.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        // The pair is copied out, so node and depth stay valid after the entry is popped.
        auto [node, depth] = pending.back();
        pending.pop_back();
        int image = -1;
        int selected = -1;
        view.GetItemImage(node, image, selected);
        auto* item = reinterpret_cast<CListItem*>(view.GetItemData(node));
        int index = -1;
        // Addresses differ between two models, so the text names a server by its index in the
        // model's list. The search ends at the first null item, and a node that is no server keeps
        // -1.
        for (int i = 0; index < 0 && model.GetServerItem(i); ++i) {
            if (model.GetServerItem(i) == item)
                index = i;
        }
        // "lost" marks a node whose item is null or does not point back at this node. A wrong link
        // in either direction therefore shows up in the comparison, even if caption and image
        // agree.
        nodes.push_back(std::to_string(depth) + " " + view.GetItemText(node).ToUtf8() + " " + std::to_string(image) +
                        "/" + std::to_string(selected) + (view.GetItemState(node, TVIS_BOLD) ? " bold" : "") +
                        " server " + std::to_string(index) + (item && item->GetTreeNode() == node ? "" : " lost"));
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = view.GetChildItem(node); child; child = view.GetNextSiblingItem(child))
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, depth + 1);
    }
    return nodes;
}

TEST(ServerTreeRuns, ATreeFilledInRunsEqualsOneFilledAnItemAtATime)
{
    // Two lists sent as a logon sends them, in several messages, with
    // stations and servers under kinds and stations interleaved, and a
    // second message that adds to parents which already have children.
    const tagListTypeRecord types[] = {Type(1, u"棋牌游戏"), Type(7, u"网页游戏")};
    const tagListKindRecord kinds[] = {Kind(1, 200, 0, u"logogame10.exe", u"斗牛"), Kind(7, 201, 4, u"missing10.exe", u"小游戏"),
                                       Kind(1, 202, 0, u"missing10.exe", u"麻将")};
    const tagListStationRecord stations[] = {Station(200, 0, 7, u"新手区"), Station(200, 7, 8, u"高手区"),
                                             Station(202, 0, 9, u"一区")};
    const std::vector<tagListServerRecord> first = {Server(200, 1, 0, 10, u"一号房"), Server(200, 2, 0, 60, u"二号房"),
                                                    Server(200, 3, 7, 100, u"三号房"), Server(200, 4, 8, 5, u"四号房"),
                                                    Server(200, 5, 0, 7, u"五号房"), Server(202, 1, 9, 1, u"麻将一")};
    const std::vector<tagListServerRecord> second = {Server(200, 6, 0, 8, u"六号房"), Server(200, 7, 7, 9, u"七号房"),
                                                     Server(202, 2, 0, 2, u"麻将二"), Server(202, 2, 0, 2, u"重复")};
    // Each side has its own window, view and model and gets the same records in the same order, so
    // the sink is the only difference between them.
    struct Side {
        FrameStandIn frame;
        CServerItemView view{TestSettings()};
        CServerListManager model{TestEnvironment()};
    };
    Side runs;
    Side single;
    OneAtATimeSink oneAtATime(single.view);
    for (Side* side : {&runs, &single}) {
        ASSERT_TRUE(side->frame.CreateFrame(RECT{20, 20, 420, 620}));
        ASSERT_TRUE(side->view.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 560}, &side->frame, 1032));
        ASSERT_TRUE(side->view.InitServerItemView(nullptr));
        // The first model talks to the view itself and may hand over whole runs; the second goes
        // through the adapter, item by item.
        ASSERT_TRUE(side == &runs ? side->model.SetListSink(&side->view) : side->model.SetListSink(&oneAtATime));
        ASSERT_TRUE(side->model.InsertTypes(types, std::size(types)));
        ASSERT_TRUE(side->model.InsertKinds(kinds, std::size(kinds)));
        ASSERT_TRUE(side->model.InsertStations(stations, std::size(stations)));
        ASSERT_TRUE(side->model.InsertServers(first.data(), first.size()));
        ASSERT_TRUE(side->model.InsertServers(second.data(), second.size()));
    }
    std::vector<std::string> batched = TreeWalk(runs.view, runs.model);
    // One root, two types, three kinds, three stations and nine servers make 18. Ten server
    // records were sent, but the last repeats id 2 of kind 202 and must not add a node. The fixed
    // number also keeps two equally empty trees from passing.
    EXPECT_EQ(batched.size(), 1u + 2 + 3 + 3 + 9);
    EXPECT_EQ(batched, TreeWalk(single.view, single.model));
    EXPECT_EQ(runs.view.GetCount(), single.view.GetCount());
}

// Run by hand to renew the picture in docs/screenshots:
//   plaza_tree_test --gtest_also_run_disabled_tests --gtest_filter=*Screenshot*
TEST_F(ServerItemViewTest, DISABLED_Screenshot)
{
    FillOneGame();
    // One program counts as absent and one is there but has no logo, so the picture shows both of
    // these rows beside a kind with its own logo.
    const tagListKindRecord more[] = {Kind(1, 202, 0, u"missing10.exe", u"麻将"), Kind(1, 203, 0, u"plaingame10.exe", u"牌九")};
    ASSERT_TRUE(model.InsertKinds(more, 2));
    model.ExpandItem(model.FindTypeItem(1));
    model.ExpandItem(kind);
    model.ExpandItem(model.GetStationItem(0));
    CListServer* first = model.FindServerItem(200, 1);
    // The update also renews the kind's sum, which then reads 36 + 20 + 100 = 156.
    model.UpdateServerOnline(first, 36);
    view.SetFocus();
    view.SelectItem(NodeOf(first));
    WindowTesting::InjectMouse(view, WM_MOUSEMOVE, RowRightEnd(model.FindServerItem(200, 2)));
    WindowTesting::ProcessPendingMessages();
    // The crop keeps the view's full width of 300 and only the upper 260 lines, without the empty
    // area below.
    QImage picture = WindowTesting::CaptureWindow(view).copy(0, 0, 300, 260);
    ASSERT_TRUE(picture.save(QString::fromUtf8(JV_SOURCE_DIR "/docs/screenshots/server-tree.png")));
}

TEST(ServerTreeSettingsTest, ReadOnceFromTheLobbysIniFile)
{
    CString folder = CString::FromUtf8(::testing::TempDir());
    CString path = folder + u"tree-settings.ini";
    {
        // The writer lives in a block of its own, so it is closed before the settings are read
        // from the same file.
        CINIFile ini(path);
        ini.SetKeyValString(u"System", u"SHOW_ONLINE_COUNT", u"0");
        ini.SetKeyValString(u"HOTGAMENAME", u"HOT_GAME_2", u"斗牛");
        // The number in the key is the slot in the table, counted from 0, so 9 reaches the last of
        // ten slots.
        ini.SetKeyValString(u"NEWGAMENAME", u"NEW_GAME_9", u"麻将");
    }
    ServerTreeSettings settings = ReadServerTreeSettings(path);
    EXPECT_FALSE(settings.showOnlineCount);
    EXPECT_EQ(settings.hotNames[2], CString(u"斗牛"));
    EXPECT_EQ(settings.newNames[9], CString(u"麻将"));
    // A key that is not in the file leaves its slot empty, and an empty name gives no badge.
    EXPECT_TRUE(settings.hotNames[0].IsEmpty());
    // Without a file the online count stays switched on; only the written 0 above turned it off.
    EXPECT_TRUE(ReadServerTreeSettings(folder + u"missing.ini").showOnlineCount);
}

}
