// The car-emblem game window in this process, linked to the lobby's end of
// the channel (LobbyChannelPeer), through a whole round: the scene with its
// history, the banker queue, an in-game deposit, betting by clicks, the
// wheel's run to the announced position and the settlement. Requests are
// checked as the bytes the game server would get, the table by its state
// and, where the look is the behaviour, by its pixels. With
// JV_SCREENSHOT_DIR set, the table is saved while betting, while the wheel
// runs and at settlement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ChannelProtocol.h"
#include "FakeHost.h"
#include "GameClientDlg.h"
#include "GameCommonTemplates.h"
#include "GameSetDlg.h"
#include "GameTableWindowTest.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "SideDialogs.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace carwheel;
using namespace lobby_peer;
using carwheel_test::RecordBytes;

namespace {

struct Headless : testing::Environment {
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        // The program's application object registers the controls its
        // dialog templates name; this process has none.
        RegisterStandardControls();
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

constexpr std::uint32_t kMeId = 7001;
constexpr std::uint16_t kMeChair = 2;
constexpr std::uint16_t kBankerChair = 4;
constexpr ChipValues kChips = {100, 1000, 10000, 100000, 1000000, 10000000};

Bytes SceneFree(WORD bankerChair, const std::vector<BYTE>& history)
{
    RecordBytes scene(kSceneFreeSize);
    scene.i64(8, 5000000).u8(32, 3).i64(40, 1000000).i64(48, 250000).u16(56, bankerChair).u8(58, 20);
    for (std::size_t i = 0; i < kChipCount; ++i)
        scene.i64(64 + 8 * i, kChips[i]);
    scene.history(112, 132, history);
    for (std::size_t i = 0; i < kAreaCount; ++i)
        scene.i64(136 + 8 * i, 0);
    scene.u8(208, 9);
    return scene.bytes();
}

Bytes BettingOpen(std::int64_t ownLimit)
{
    RecordBytes open(BettingOpen::kSize);
    open.u8(0, 20);
    for (std::size_t i = 0; i < kChipCount; ++i)
        open.i64(8 + 8 * i, kChips[i]);
    return open.i64(56, ownLimit).bytes();
}

Bytes BetNotice(WORD chair, std::int64_t amount, BYTE areaIndex)
{
    return RecordBytes(BetPlaced::kSize).u16(0, chair).i64(8, amount).u8(16, areaIndex).bytes();
}

Bytes ApplicantRecord(const std::u16string& name, std::int64_t treasure, bool joins)
{
    return RecordBytes(Applicant::kSize).text(0, name, 32).i64(64, treasure).u8(72, joins ? 1 : 0).bytes();
}

void SaveScreenshot(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/" + name);
}

bool IsLamp(QRgb pixel)
{
    return qRed(pixel) > 235 && qGreen(pixel) > 190 && qBlue(pixel) < 110;
}

class TableWindow : public GameTableWindowTest<CGameClientDlg> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenPeer());
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 8;
        m_peer->tableUsers = {Seated(kMeId, kMeChair, u"玩家甲", 5000000, 300000),
                              Seated(7002, kBankerChair, u"庄家乙", 90000000, 0),
                              Seated(7003, 6, u"other", 20000000, 0)};
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
        WindowTesting::ProcessPendingMessages();
    }
    static User Seated(std::uint32_t id, std::uint16_t chair, std::u16string name, std::int64_t coins, std::int64_t bank)
    {
        User user;
        user.userId = id;
        user.chair = chair;
        user.status = 2;
        user.gameCoins = coins;
        user.bank = bank;
        user.nickname = std::move(name);
        return user;
    }
    void Scene(BYTE status, const Bytes& scene)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, scene);
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const Bytes& data = {})
    {
        m_peer->SendServerMessage(kMainGame, sub, data);
        WindowTesting::ProcessPendingMessages();
    }
    HWND ViewWindow() { return m_dialog->View().GetSafeHwnd(); }
    HWND Control(CWnd& parent, int id)
    {
        CWnd* control = parent.GetDlgItem(id);
        return control ? control->GetSafeHwnd() : nullptr;
    }
    bool Shown(UINT id) { return ::IsWindowVisible(Control(m_dialog->View(), int(id))); }
    bool Enabled(UINT id) { return ::IsWindowEnabled(Control(m_dialog->View(), int(id))); }
    void ClickControl(CWnd& parent, int id)
    {
        HWND window = Control(parent, id);
        ASSERT_NE(window, nullptr) << id;
        CRect rect;
        ::GetClientRect(window, &rect);
        WindowTesting::Click(window, {rect.Width() / 2, rect.Height() / 2});
        WindowTesting::ProcessPendingMessages();
    }
    std::optional<Received> Relay(std::uint16_t sub) { return m_peer->WaitForRelay(kMainGame, sub, 3000, m_seen); }
    void SkipSeen() { m_seen = m_peer->Messages().size(); }
    QImage Table()
    {
        m_dialog->View().UpdateGameView(nullptr);
        WindowTesting::ProcessPendingMessages();
        return WindowTesting::CaptureWindow(ViewWindow());
    }
    // Ticks the running phase's timer, as the timer would, until the phase
    // is `until` (0: the spin is over).
    void TickWheelUntil(UINT until, int limit = 400)
    {
        for (int i = 0; i < limit && m_dialog->Session().Wheel().RunningTimer() != until; ++i)
            m_dialog->SendMessage(WM_TIMER, m_dialog->Session().Wheel().RunningTimer());
    }
    static int Changed(const QImage& before, const QImage& after, const QRect& box)
    {
        int changed = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }

    SessionTestFolder m_folder;
    std::size_t m_seen = 0;
};

TEST_F(TableWindow, AWholeRoundFromTheTable)
{
    CGameClientView& view = m_dialog->View();
    TableState& table = view.State();
    GameSession& session = m_dialog->Session();
    const TableLayout& layout = view.Layout();
    CRect client;
    view.GetClientRect(&client);
    ASSERT_EQ(client.Width(), 1040) << "the table's view";
    const int c = client.Width() / 2, d = client.Height() / 2;

    // The layout file puts the buttons and the wheel where the pictures have them.
    CRect chip;
    ::GetWindowRect(Control(view, 200), &chip);
    view.ScreenToClient(&chip);
    EXPECT_EQ(chip.TopLeft(), CPoint(c - 501, d - 183));
    EXPECT_EQ(layout.wheel[0], (TablePoint{c - 330, d - 268}));
    EXPECT_EQ(layout.wheel[16], (TablePoint{c + 310, d + 172}));

    // The scene of free time: nine results, the banker, the room's limits.
    Scene(kStatusFree, SceneFree(kBankerChair, {1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(session.m_bankerChair, kBankerChair);
    EXPECT_EQ(table.phase, kPhaseFree);
    EXPECT_TRUE(Enabled(kButtonApply));
    EXPECT_TRUE(Shown(kButtonBank) && Enabled(kButtonBank));
    EXPECT_FALSE(Enabled(200)) << "no chips outside the betting time";
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{3, 4, 5, 6, 7, 8, 1}));
    ASSERT_TRUE(Enabled(kButtonHistoryOlder));
    ClickControl(view, kButtonHistoryOlder);
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Enabled(kButtonHistoryOlder));
    ClickControl(view, kButtonHistoryOlder);
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(Enabled(kButtonHistoryOlder)) << "the oldest entries are shown";
    EXPECT_TRUE(Enabled(kButtonHistoryNewer));
    ClickControl(view, kButtonHistoryNewer);
    EXPECT_EQ(table.VisibleHistory().front(), 2);

    // The banker queue: apply, the server's join, an applicant whose name
    // differs only in case, and the cancel button.
    SkipSeen();
    ClickControl(view, kButtonApply);
    std::optional<Received> queue = Relay(kSubBankerApply);
    ASSERT_TRUE(queue) << "no banker apply";
    EXPECT_EQ(queue->serverData, (Bytes{1}));
    Game(kSubBankerQueue, ApplicantRecord(u"玩家甲", 5000000, true));
    Game(kSubBankerQueue, ApplicantRecord(u"OTHER", 20000000, true));
    Game(kSubBankerQueue, ApplicantRecord(u"other", 20000000, true));
    Game(kSubBankerQueue, ApplicantRecord(u"other", 20000000, true));
    EXPECT_TRUE(session.m_applicant);
    EXPECT_EQ(view.Applicants().Queue().Count(), 3);
    EXPECT_EQ(view.Applicants().m_list.GetItemCount(), 3);
    EXPECT_EQ(view.Applicants().m_list.GetColumnCount(), 2);
    EXPECT_FALSE(Shown(kButtonApply));
    EXPECT_TRUE(Shown(kButtonCancel) && Enabled(kButtonCancel));
    SkipSeen();
    ClickControl(view, kButtonCancel);
    queue = Relay(kSubBankerApply);
    ASSERT_TRUE(queue) << "no cancel";
    EXPECT_EQ(queue->serverData, (Bytes{0}));
    Game(kSubBankerQueue, ApplicantRecord(u"玩家甲", 5000000, false));
    EXPECT_FALSE(session.m_applicant);
    EXPECT_EQ(view.Applicants().Queue().Find(u"玩家甲"), -1);
    EXPECT_TRUE(Shown(kButtonApply));

    // An in-game deposit in free time through this client's bank dialog.
    SkipSeen();
    ClickControl(view, kButtonBank);
    CCarwheelBankDlg* bank = m_dialog->BankDialog();
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(bank->IsWindowVisible());
    EXPECT_EQ(bank->Colours().text, kBankTextColour) << "the skin names no text colour";
    bank->SendMessage(WM_COMMAND, MAKELONG(IDC_BANK_DEPOSIT, BN_CLICKED), LPARAM(0));
    bank->GetDlgItem(IDC_BANK_AMOUNT)->SetWindowText(u"20000");
    bank->SendMessage(WM_COMMAND, MAKELONG(IDC_DLG_OK, BN_CLICKED), LPARAM(0));
    const std::optional<Received> order = Relay(kSubBankOrder);
    ASSERT_TRUE(order) << "no bank order";
    ASSERT_EQ(order->serverData.size(), 88u);
    const Bytes& o = order->serverData;
    EXPECT_EQ(o[0] | o[1] << 8 | o[2] << 16 | o[3] << 24, int(kMeId));
    EXPECT_EQ(o[70], 1) << "a deposit";
    EXPECT_EQ(o[72] | o[73] << 8 | o[74] << 16, 20000);
    bank->ShowBank(m_dialog.get(), false);

    // The settings button opens this client's settings dialog; its confirm
    // comes back as the sound message.
    ClickControl(view, kButtonSettings);
    CGameSetDlg* settings = m_dialog->SettingsDialog();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsWindowVisible());
    settings->CheckDlgButton(IDC_SET_MUSIC, BST_UNCHECKED);
    settings->SendMessage(WM_COMMAND, MAKELONG(IDC_DLG_OK, BN_CLICKED), LPARAM(0));
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(session.m_music);
    EXPECT_TRUE(session.m_sound);

    // Betting: a chip is chosen, the area lights under the cursor, a click bets.
    Game(kSubBettingOpen, BettingOpen(5000000));
    EXPECT_EQ(table.phase, kPhaseBetting);
    EXPECT_TRUE(Enabled(202));
    ClickControl(view, 202);
    EXPECT_EQ(table.currentChip, 10000);
    const QImage unlit = Table();
    const POINT inArea3{c - 128 + 60, d - 170 + 40};
    WindowTesting::InjectMouse(ViewWindow(), WM_MOUSEMOVE, inArea3);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(view.HoveredArea(), 3);
    const QImage lit = Table();
    EXPECT_GT(Changed(unlit, lit, QRect(layout.areas[2].x, layout.areas[2].y, 128, 6)), 100) << "the hovered frame";
    // Without a chip (the betting clock's end drops it) no area is hovered.
    table.currentChip = 0;
    view.UpdateGameView(nullptr);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(view.HoveredArea(), kNoArea);
    EXPECT_EQ(Changed(unlit, Table(), QRect(layout.areas[2].x, layout.areas[2].y, 128, 6)), 0);
    table.currentChip = 10000;
    SkipSeen();
    WindowTesting::Click(ViewWindow(), inArea3);
    WindowTesting::ProcessPendingMessages();
    const std::optional<Received> bet = Relay(kSubBetRequest);
    ASSERT_TRUE(bet) << "no bet request";
    EXPECT_EQ(bet->serverData, (Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}));
    // A click between the rows bets nothing.
    SkipSeen();
    WindowTesting::Click(ViewWindow(), {c - 100, d - 5});
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(m_peer->WaitForRelay(kMainGame, kSubBetRequest, 300, m_seen));

    const QImage beforeChips = Table();
    Game(kSubBetPlaced, BetNotice(kMeChair, 10000, 2));
    Game(kSubBetPlaced, BetNotice(6, 12345600, 0));
    EXPECT_EQ(table.ownBets[2], 10000);
    EXPECT_EQ(table.areaChips[0].size(), 21u);
    EXPECT_EQ(table.areaTotals[0], 12345600);
    const QImage withChips = Table();
    EXPECT_GT(Changed(beforeChips, withChips, QRect(layout.areas[0].x, layout.areas[0].y, 128, 150)), 300);
    for (const auto& [area, amount] : {std::pair{4, 3500000}, {6, 880000}, {7, 61000}, {1, 4500}})
        Game(kSubBetPlaced, BetNotice(6, amount, BYTE(area)));
    view.SendMessage(WM_TIMER, kViewTimerFlash);
    SaveScreenshot(Table(), "carwheel-betting.png");

    // The wheel runs to the announced position 13: the light stops on
    // position (13 + 80) mod 32 = 29, emblem 5, and area 6 lights.
    Game(kSubWheelResult, RecordBytes(WheelResult::kSize).u8(8, 13).bytes());
    EXPECT_EQ(table.phase, kPhaseWheel);
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusWheel);
    EXPECT_FALSE(Enabled(200)) << "no chips while the wheel runs";
    TickWheelUntil(kWheelTimerSlowing);
    SaveScreenshot(Table(), "carwheel-wheel.png");
    TickWheelUntil(kWheelTimerBlink);
    const WheelAnimation& wheel = session.Wheel();
    EXPECT_EQ(wheel.LightPosition(), 29);
    EXPECT_EQ(wheel.LitArea(), 6);
    QImage stopped = Table();
    const TablePoint lamp = layout.wheel[29];
    EXPECT_TRUE(IsLamp(stopped.pixel(lamp.x + 4, lamp.y + 23))) << "the lit emblem at position 29";
    EXPECT_FALSE(IsLamp(stopped.pixel(layout.wheel[28].x + 4, layout.wheel[28].y + 23)));
    EXPECT_TRUE(IsLamp(stopped.pixel(layout.areas[5].x + 3, layout.areas[5].y + 80))) << "area 6 lit";
    EXPECT_FALSE(IsLamp(stopped.pixel(layout.areas[4].x + 3, layout.areas[4].y + 80)));
    TickWheelUntil(0);
    EXPECT_TRUE(wheel.Blink());
    EXPECT_TRUE(IsLamp(Table().pixel(lamp.x + 4, lamp.y + 23))) << "the light stays on";

    // A result outside the 32 positions is refused and changes nothing.
    Game(kSubWheelResult, RecordBytes(WheelResult::kSize).u8(8, 32).bytes());
    EXPECT_EQ(wheel.LightPosition(), 29);
    EXPECT_EQ(wheel.RunningTimer(), 0u);

    // Settlement: the end panel with the own change, the history grows.
    const QImage beforePanel = Table();
    Game(kSubRoundEnd, RecordBytes(RoundEnd::kSize)
                           .i64(0, 5000000).u8(8, 9).u8(24, 4).i64(32, 50000).i64(40, -30000).i64(48, 1200000)
                           .history(56, 76, {2, 3, 4, 5, 6, 7, 8, 1, 6})
                           .bytes());
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusFree);
    EXPECT_TRUE(table.endPanelShown);
    EXPECT_EQ(table.accumulatedResult, 50000);
    EXPECT_EQ(table.VisibleHistory().back(), 6);
    EXPECT_TRUE(table.areaChips[0].empty());
    const QImage panel = Table();
    EXPECT_GT(Changed(beforePanel, panel, QRect(c - 200, d - 120, 400, 150)), 5000) << "the end panel shows";
    SaveScreenshot(panel, "carwheel-settlement.png");
    view.SendMessage(WM_TIMER, kViewTimerEndPanel);
    EXPECT_FALSE(table.endPanelShown);
}

TEST_F(TableWindow, TheBankerMayNotBetNorBank)
{
    // The own chair is the banker: no chips, no bank button, and a bank
    // order is refused with the message box.
    Scene(kStatusFree, SceneFree(kMeChair, {}));
    Game(kSubBettingOpen, BettingOpen(5000000));
    EXPECT_FALSE(Enabled(200));
    EXPECT_FALSE(Shown(kButtonBank));
    EXPECT_EQ(m_dialog->View().State().currentChip, 0);
    SkipSeen();
    m_dialog->SendMessage(WM_USER + 200, 1, 1000);
    EXPECT_FALSE(m_peer->WaitForRelay(kMainGame, kSubBetRequest, 300, m_seen)) << "the banker's bet is not sent";
}

// Each chip button tells the amount it bets, the server's chip value; a
// betting time with other values gives the tips the new ones.
TEST_F(TableWindow, TheChipButtonsTipTheirValues)
{
    CGameClientView& view = m_dialog->View();
    auto tip = [&](std::size_t chip) {
        CString text;
        view.ChipTips().GetText(text, view.GetDlgItem(int(kChipButtons[chip])));
        return text;
    };
    EXPECT_EQ(view.ChipTips().GetToolCount(), int(kChipCount));
    EXPECT_EQ(tip(0), CString(u"筹码 100"));
    EXPECT_EQ(tip(5), CString(u"筹码 1000,0000"));
    RecordBytes open(BettingOpen::kSize);
    open.u8(0, 20);
    for (std::size_t i = 0; i < kChipCount; ++i)
        open.i64(8 + 8 * i, 500 * std::int64_t(i + 1));
    Game(kSubBettingOpen, open.i64(56, 5000000).bytes());
    EXPECT_EQ(tip(0), CString(u"筹码 500"));
    EXPECT_EQ(tip(5), CString(u"筹码 3000"));
}

} // namespace
