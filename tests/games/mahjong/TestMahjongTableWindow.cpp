// The mahjong game window in this process, linked to the lobby's end of the
// channel (LobbyChannelPeer), through whole rounds: the free scene and the
// start, the stake choice, the deal and the flower swap, a pong and a kong
// taken in the action panel, a flower drawn, the ready declaration, the win
// and the score panel; then a round in which the player lets the count-down
// run out three times and the system trustee plays on. Clicks land on the
// hand, the panel and the buttons; requests are checked as the bytes the
// game server gets. With JV_SCREENSHOT_DIR set, the table is saved with the
// action panel open, on the player's turn and with the score panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <QTimer>

#include "ChannelProtocol.h"
#include "ControlIds.h"
#include "GameClientDlg.h"
#include "GameTableWindowTest.h"
#include "LobbyChannelPeer.h"
#include "RecordBytes.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "StandardControls.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace mahjong;
using namespace lobby_peer;
using mahjong_test::RecordBytes;

namespace {

struct Headless : testing::Environment {
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        // The program's application object registers them; the test has none.
        RegisterStandardControls();
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

constexpr std::uint32_t kMeId = 8001;
constexpr std::uint16_t kMeChair = 1;

void SaveScreenshot(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/" + name);
}

class MahjongWindow : public GameTableWindowTest<CGameClientDlg> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenPeer());
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 2;
        m_peer->serverInfo.kindId = 10021;
        m_peer->tableUsers = {Seated(8002, 0, u"对手乙", 0), Seated(kMeId, kMeChair, u"玩家甲", 1)};
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
        WindowTesting::ProcessPendingMessages();
    }
    static User Seated(std::uint32_t id, std::uint16_t chair, std::u16string name, std::uint8_t gender)
    {
        User user;
        user.userId = id;
        user.chair = chair;
        user.status = 2;
        user.gender = gender;
        user.gameCoins = 123456;
        user.nickname = std::move(name);
        return user;
    }
    void Scene(BYTE status, const Bytes& record)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, record);
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const RecordBytes& record)
    {
        m_peer->SendServerMessage(kMainGame, sub, record.bytes());
        WindowTesting::ProcessPendingMessages();
    }
    // The request of the given sub sent since the last check.
    std::optional<Bytes> Request(std::uint16_t sub, std::uint16_t main = kMainGame)
    {
        const auto found = m_peer->WaitForRelay(main, sub, 3000, m_seen);
        m_seen = m_peer->Messages().size();
        if (!found)
            return std::nullopt;
        return found->serverData;
    }
    void SkipSeen() { m_seen = m_peer->Messages().size(); }
    HWND ViewWindow() { return m_dialog->View().GetSafeHwnd(); }
    void ClickAt(HWND window, CPoint point)
    {
        WindowTesting::InjectMouse(window, WM_MOUSEMOVE, point);
        WindowTesting::ProcessPendingMessages();
        WindowTesting::Click(window, point);
        WindowTesting::ProcessPendingMessages();
    }
    void ClickChild(CWnd& parent, int id)
    {
        CWnd* control = parent.GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(control->IsWindowVisible()) << id;
        CRect rect;
        control->GetClientRect(&rect);
        ClickAt(control->GetSafeHwnd(), CPoint(rect.Width() / 2, rect.Height() / 2));
    }
    // A click on the hand tile of an index (13: the drawn tile).
    void ClickTile(int index) { ClickAt(ViewWindow(), m_dialog->View().HandTileCentre(index)); }
    void ClickPanelRow(int row)
    {
        ClickAt(m_dialog->View().ActionPanel().GetSafeHwnd(), CPoint(60, 5 + 55 * row + 27));
    }
    bool PanelShown() { return m_dialog->View().ActionPanel().IsWindowVisible() != FALSE; }
    TableState& Table() { return m_dialog->View().State(); }
    GameSession& Session() { return m_dialog->Session(); }

    SessionTestFolder m_folder;
    std::size_t m_seen = 0;
};

RecordBytes Start(WORD banker, WORD current, const std::vector<BYTE>& tiles, std::int64_t baseBet)
{
    return mahjong_test::RoundStartRecord(banker, current, tiles, baseBet);
}

} // namespace

TEST_F(MahjongWindow, AWholeRoundPlayedFromTheTable)
{
    // Waiting: the start button sends the ready report.
    Scene(kStatusFree, RecordBytes(8, 0).u16(4, 0).bytes());
    SkipSeen();
    ClickChild(m_dialog->View(), kButtonStart);
    ASSERT_TRUE(Request(2, kMainFrame)) << "no ready report";

    // The stake multiple: the x8 button.
    Game(kSubChipOffer, RecordBytes(24).u16(0, 0).i64(8, 100).u8(16, 0));
    EXPECT_EQ(Table().Button(kButtonChips8).caption, u"800");
    ClickChild(m_dialog->View(), kButtonChips8);
    EXPECT_EQ(Request(kSubChipChoice), BuildChipChoice(1, 800));

    // The deal and the flower swap.
    const std::vector<BYTE> dealt = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x31, 0x31, 0x33, 0x34};
    Game(kSubRoundStart, Start(0, 0, dealt, 100));
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusPlaying);
    EXPECT_EQ(Table().hand.Count(), 13);
    Game(kSubFlowerSwap, RecordBytes(38, 0).u16(4, 1).u8(8, 0x41).tiles(24, dealt));
    EXPECT_EQ(Table().flowers[kTopView].count, 1);

    // The opponent's 0x31 is offered for a pong; the panel's row takes it.
    Game(kSubDiscard, mahjong_test::DiscardRecord(0, 0x31));
    Game(kSubActionOffer, mahjong_test::OfferRecord(ActionPeng, 0x31));
    ASSERT_TRUE(PanelShown());
    SaveScreenshot(WindowTesting::CaptureWindow(ViewWindow()), "mahjong-action-panel.png");
    SkipSeen();
    ClickPanelRow(0);
    EXPECT_EQ(Request(kSubActionRequest), (Bytes {0x08, 0x31}));
    Game(kSubActionResult, mahjong_test::ResultRecord(1, 0, ActionPeng, 0x31));
    EXPECT_EQ(Table().hand.drawn, 0x34);
    // 111 234 567 33 34 may already be made ready: the panel offers only that.
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Table().actionPanel.RowCount(), 0);
    EXPECT_TRUE(Table().actionPanel.TingEnabled());

    // The player's turn: the discard tip above the hand, the drawn tile apart.
    EXPECT_EQ(Table().outCardTip, 1);
    SaveScreenshot(WindowTesting::CaptureWindow(ViewWindow()), "mahjong-own-turn.png");
    // The drawn tile clicked is discarded, and the offer goes.
    ClickTile(kDrawnTileIndex);
    EXPECT_EQ(Request(kSubDiscardRequest), (Bytes {0x34}));
    EXPECT_FALSE(PanelShown());

    // A kong on the pung, offered with the draw.
    Game(kSubDraw, mahjong_test::DrawRecord(0x09, 0, 0));
    Game(kSubDiscard, mahjong_test::DiscardRecord(0, 0x09));
    Game(kSubDraw, mahjong_test::DrawRecord(0x31, ActionGang, 1));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Table().actionPanel.gangTiles[0], 0x31);
    ClickPanelRow(0);
    EXPECT_EQ(Request(kSubActionRequest), (Bytes {0x10, 0x31}));
    Game(kSubActionResult, mahjong_test::ResultRecord(1, 1, ActionGang, 0x31));
    EXPECT_EQ(Table().melds[kBottomView][0].count, 4);

    // The replacement is a flower: it goes straight back.
    Game(kSubDraw, mahjong_test::DrawRecord(0x42, 0, 1));
    EXPECT_EQ(Request(kSubFlowerRequest), (Bytes {0x42}));

    // Then an 8: 111 234 567 8 33 may be made ready; the ready button, and
    // the discard that keeps the hand ready.
    Game(kSubDraw, mahjong_test::DrawRecord(0x08, 0, 1));
    ASSERT_TRUE(PanelShown());
    ASSERT_TRUE(Table().actionPanel.TingEnabled());
    CWnd* ting = m_dialog->View().ActionPanel().GetDlgItem(kPanelButtonTing);
    ASSERT_NE(ting, nullptr);
    ClickChild(m_dialog->View().ActionPanel(), kPanelButtonTing);
    EXPECT_EQ(Request(kSubTingRequest), Bytes {});
    EXPECT_NE(m_dialog->GetChatText().Find(u"请选择胡口牌"), -1);
    ClickTile(0); // a 1: the hand would not stay ready
    EXPECT_NE(m_dialog->GetChatText().Find(u"出此牌不符合游戏规则!"), -1);
    EXPECT_EQ(Session().m_ready, 0);
    const int held = Table().hand.Count();
    int index33 = -1;
    for (int i = 0; i < held; ++i)
        if (Table().hand.Tiles()[std::size_t(i)] == 0x33)
            index33 = i;
    ASSERT_GE(index33, 0);
    SkipSeen();
    ClickTile(index33);
    EXPECT_EQ(Request(kSubDiscardRequest), (Bytes {0x33}));
    EXPECT_EQ(Session().m_ready, 1);
    Game(kSubTingNotice, RecordBytes(2).u16(0, 1));
    EXPECT_EQ(Table().tingFlags[kBottomView], 1);

    // The opponent's 8 wins it: the panel's win button.
    Game(kSubDraw, mahjong_test::DrawRecord(0x09, 0, 0));
    Game(kSubDiscard, mahjong_test::DiscardRecord(0, 0x08));
    Game(kSubActionOffer, mahjong_test::OfferRecord(ActionHu, 0x08));
    ASSERT_TRUE(Table().actionPanel.WinEnabled());
    ClickChild(m_dialog->View().ActionPanel(), kPanelButtonWin);
    EXPECT_EQ(Request(kSubActionRequest), (Bytes {0x40, 0x00}));

    // The round's end: the sheet, the summary, the start button again.
    RecordBytes end(728);
    // The server lists the winning tile first; the sheet shows it last.
    end.u16(4, 0).u8(6, 0x08).i32(8, 0).i32(12, 1).i32(24, -400).i32(28, 400).u8(32, 13).u8(33, 11)
        .tiles(34, std::vector<BYTE>(13, 0x37))
        .tiles(48, {0x08, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    Game(kSubRoundEnd, end);
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusFree);
    CScoreControl& panel = m_dialog->View().ScorePanel();
    ASSERT_TRUE(panel.IsWindowVisible());
    EXPECT_EQ(Table().scoreSheet.record.tiles[0], 0x01);
    EXPECT_EQ(Table().scoreSheet.record.tiles[10], 0x08);
    EXPECT_EQ(Table().scoreSheet.meldCount, 1);
    EXPECT_EQ(Table().scoreSheet.ResultText(1), u"胡牌X4");
    EXPECT_EQ(Table().scoreSheet.ResultText(0), u"放炮");
    EXPECT_NE(m_dialog->GetChatText().Find(u"玩家甲: +400"), -1);
    EXPECT_NE(m_dialog->GetChatText().Find(u"对手乙: -400"), -1);
    EXPECT_TRUE(Table().Button(kButtonStart).visible);
    SaveScreenshot(WindowTesting::CaptureWindow(ViewWindow()), "mahjong-score-panel.png");
    // Pressed anywhere, the panel follows the mouse.
    CRect before;
    panel.GetWindowRect(&before);
    WindowTesting::InjectMouse(panel.GetSafeHwnd(), WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
    WindowTesting::ProcessPendingMessages();
    WindowTesting::InjectMouse(panel.GetSafeHwnd(), WM_MOUSEMOVE, CPoint(130, 120), MK_LBUTTON);
    WindowTesting::ProcessPendingMessages();
    WindowTesting::InjectMouse(panel.GetSafeHwnd(), WM_LBUTTONUP, CPoint(130, 120));
    WindowTesting::ProcessPendingMessages();
    CRect after;
    panel.GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    // A click whose release comes before the panel asks to be dragged
    // drags nothing: the panel does not follow the mouse afterwards, and
    // the next click reaches the window under it.
    WindowTesting::InjectMouse(panel.GetSafeHwnd(), WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
    WindowTesting::InjectMouse(panel.GetSafeHwnd(), WM_LBUTTONUP, CPoint(100, 100));
    WindowTesting::ProcessPendingMessages();
    WindowTesting::InjectMouse(panel.GetSafeHwnd(), WM_MOUSEMOVE, CPoint(160, 150));
    WindowTesting::ProcessPendingMessages();
    CRect unmoved;
    panel.GetWindowRect(&unmoved);
    EXPECT_EQ(unmoved.left, after.left);
    EXPECT_EQ(unmoved.top, after.top);
    ClickChild(panel, kScoreCloseId);
    EXPECT_FALSE(panel.IsWindowVisible());
    EXPECT_EQ(Table().scoreSheet.record.scores[1], 0);
}

// A round that ends with nobody winning: the panel says so where the
// winning hand would lie, and names no chair as the one that dealt in.
TEST_F(MahjongWindow, ARoundWithoutAWinnerSaysSoOnTheScorePanel)
{
    Scene(kStatusFree, RecordBytes(8, 0).u16(4, 0).bytes());
    Game(kSubRoundStart, Start(0, 0, std::vector<BYTE>(13, 0x01), 100));
    Game(kSubRoundEnd, RecordBytes(728, 0));
    CScoreControl& panel = m_dialog->View().ScorePanel();
    ASSERT_TRUE(panel.IsWindowVisible());
    EXPECT_EQ(Table().scoreSheet.ResultText(0) + Table().scoreSheet.ResultText(1), u"");
    const QImage shown = WindowTesting::CaptureWindow(panel.GetSafeHwnd());
    SaveScreenshot(shown, "mahjong-score-no-winner.png");
    // The hand's band holds no tile, so its light pixels are the words.
    int light = 0;
    for (int y = 60; y < 125; ++y)
        for (int x = 20; x < shown.width() - 20; ++x)
            light += qGray(shown.pixel(x, y)) > 200;
    EXPECT_GT(light, 60) << "the hand's place is empty";
}

// The buttons the table places near its edges stay whole inside it.
TEST_F(MahjongWindow, EveryButtonLiesWhollyInsideTheTable)
{
    CWnd& view = m_dialog->View();
    CRect table;
    view.GetClientRect(&table);
    for (int id : {kButtonStart, kButtonLeave, kButtonTrustee, kButtonChips12, kButtonChips8, kButtonChips4}) {
        CWnd* button = view.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        CRect place;
        button->GetWindowRect(&place);
        view.ScreenToClient(&place);
        EXPECT_FALSE(place.IsRectEmpty()) << id;
        EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= table.right && place.bottom <= table.bottom)
            << id << ": (" << place.left << ", " << place.top << ")-(" << place.right << ", " << place.bottom
            << ") in " << table.right << " x " << table.bottom;
    }
}

// What the table shows around the hand and the seats keeps clear of each
// other, and the panel's picture buttons say what they do.
TEST_F(MahjongWindow, MarksKeepClearOfEachOtherAndThePanelButtonsHaveTips)
{
    CGameClientView& view = m_dialog->View();
    const CCardControl& hand = Table().hand;
    const CRect handArea(hand.Left(), hand.Top(), hand.Left() + CCardControl::kWidth,
                         hand.Top() + CCardControl::kHeight);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(view.TurnTipArea(), handArea)) << "the turn tip covers the hand";
    EXPECT_FALSE(view.TurnTipArea().IsRectEmpty());
    for (WORD chair = 0; chair < kViewChairs; ++chair)
        EXPECT_FALSE(overlap.IntersectRect(view.ReadyBadgeArea(chair), view.BankerFlagArea(chair)))
            << "the ready badge of chair " << chair << " covers its banker flag";
    const struct {
        UINT id;
        const char16_t* tip;
    } buttons[] = {{kPanelButtonWin, u"胡牌"}, {kPanelButtonTing, u"听牌"}, {kPanelButtonPass, u"放弃"}};
    for (const auto& button : buttons)
        EXPECT_EQ(view.ActionPanel().ButtonTip(button.id), CString(button.tip)) << button.id;
}

TEST_F(MahjongWindow, ThreeTimeOutsHandThePlayToTheSystemTrustee)
{
    Scene(kStatusFree, RecordBytes(8, 0).u16(4, 1).bytes());
    ClickChild(m_dialog->View(), kButtonStart);
    // The player is the banker: 14 tiles, the 14th shown apart.
    const std::vector<BYTE> dealt = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x31, 0x32, 0x33, 0x34, 0x35};
    Game(kSubRoundStart, Start(1, 1, dealt, 50));
    EXPECT_EQ(Table().hand.drawn, 0x35);
    SkipSeen();
    // Three count-downs run out on the player's turns: the drawn tile goes.
    const BYTE draws[3] = {0x36, 0x37, 0x31};
    BYTE discard = 0x35;
    for (int turn = 0; turn < 3; ++turn) {
        m_dialog->OnGameClockTick(kMeChair, 0, kClockAction);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(Request(kSubDiscardRequest), (Bytes {discard})) << turn;
        Game(kSubDraw, mahjong_test::DrawRecord(0x09, 0, 0));
        Game(kSubDiscard, mahjong_test::DiscardRecord(0, 0x09));
        Game(kSubDraw, mahjong_test::DrawRecord(draws[turn], 0, 1));
        discard = draws[turn];
    }
    EXPECT_EQ(Session().m_timeOuts, 3);
    EXPECT_NE(m_dialog->GetChatText().Find(u"由于您多次超时，切换为“系统托管”模式."), -1);
    // The next tick switches the system trustee on; then it plays at once.
    m_dialog->OnGameClockTick(kMeChair, 15, kClockAction);
    EXPECT_EQ(Request(kSubTrusteeRequest), (Bytes {1}));
    EXPECT_EQ(Table().Button(kButtonTrustee).image, u"STOP_TRUSTEE.bmp");
    m_dialog->OnGameClockTick(kMeChair, 14, kClockAction);
    EXPECT_EQ(Request(kSubDiscardRequest), (Bytes {0x31}));
    // On the opponent's discard it passes.
    Game(kSubDiscard, mahjong_test::DiscardRecord(0, 0x02));
    Game(kSubActionOffer, mahjong_test::OfferRecord(ActionHu, 0x02));
    m_dialog->OnGameClockTick(kMeChair, 14, kClockAction);
    EXPECT_EQ(Request(kSubActionRequest), (Bytes {0, 0}));
    // The trustee ends with the round: its line and request.
    Game(kSubRoundEnd, RecordBytes(728, 0).u16(4, 0xFFFF));
    EXPECT_EQ(Request(kSubTrusteeRequest), (Bytes {0}));
    EXPECT_EQ(Session().m_trustee, 0);
    EXPECT_FALSE(Table().scoreSheet.record.tileCount);
}

TEST_F(MahjongWindow, TheOptionsDialogSetsSoundAndWatching)
{
    const bool watching = m_dialog->IsAllowLookon();
    ASSERT_TRUE(m_dialog->IsEnableSound());
    // The dialog runs modally: its boxes are set and OK pressed from the loop.
    bool seen = false;
    QTimer::singleShot(200, [&] {
        auto* options = dynamic_cast<CDialog*>(CWnd::FromHandle(FindWindow(nullptr, u"游戏配置")));
        if (!options)
            return;
        seen = true;
        EXPECT_EQ(options->IsDlgButtonChecked(1002), UINT(BST_CHECKED));
        EXPECT_EQ(options->IsDlgButtonChecked(1000), UINT(watching ? BST_CHECKED : BST_UNCHECKED));
        options->CheckDlgButton(1002, BST_UNCHECKED);
        options->CheckDlgButton(1000, watching ? BST_UNCHECKED : BST_CHECKED);
        options->SendMessage(WM_COMMAND, IDOK, 0);
    });
    m_dialog->ShowGameSettings();
    ASSERT_TRUE(seen) << "the options dialog did not show";
    EXPECT_FALSE(m_dialog->IsEnableSound());
    EXPECT_NE(m_dialog->IsAllowLookon(), watching);

    // Cancel keeps both settings, whatever the boxes say.
    seen = false;
    QTimer::singleShot(200, [&] {
        auto* options = dynamic_cast<CDialog*>(CWnd::FromHandle(FindWindow(nullptr, u"游戏配置")));
        if (!options)
            return;
        seen = true;
        EXPECT_EQ(options->IsDlgButtonChecked(1002), UINT(BST_UNCHECKED));
        options->CheckDlgButton(1002, BST_CHECKED);
        options->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    m_dialog->ShowGameSettings();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(m_dialog->IsEnableSound());
    EXPECT_NE(m_dialog->IsAllowLookon(), watching);
}
