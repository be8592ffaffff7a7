// The gem-symbol game window in this process, linked to the lobby's end of
// the channel (LobbyChannelPeer), through whole games: the scene, the
// betting start, chip choice, bets, all-in and the right button's
// withdrawal by clicks on the table, the result animation on the real
// window timers to its end, a win with the gold flash and a loss with extra
// lights. Requests are checked as the bytes the game server gets, the table
// by its state and, where the look is the behaviour, by its pixels. With
// JV_SCREENSHOT_DIR set, the table is saved while betting, during the
// result, in the gold flash and with the result kept after the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>

#include "BetRules.h"
#include "ChannelProtocol.h"
#include "ControlIds.h"
#include "GameClientDlg.h"
#include "GameTableWindowTest.h"
#include "LobbyChannelPeer.h"
#include "ProcessFor.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowRecords.h"
#include "WindowTesting.h"

using namespace gems;
using namespace gems_test;
using lobby_peer::LobbyChannelPeer;
using lobby_peer::Bytes;
using lobby_peer::Received;

namespace {

struct Headless : testing::Environment {
    void SetUp() override { WindowTesting::HeadlessApplication(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

constexpr std::uint32_t kMeId = 7001;
constexpr std::uint16_t kMeChair = 2;
constexpr std::int64_t kMyCoins = 5000000;

void SaveScreenshot(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/" + name);
}

class TableWindow : public GameTableWindowTest<CGameClientDlg> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenPeer());
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 100;
        m_peer->serverInfo.kindId = 10012;
        lobby_peer::User me;
        me.userId = kMeId;
        me.chair = kMeChair;
        me.gameCoins = kMyCoins;
        me.nickname = u"玩家甲";
        lobby_peer::User other = me;
        other.userId = 7002;
        other.chair = 5;
        other.nickname = u"玩家乙";
        m_peer->tableUsers = {me, other};
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
        WindowTesting::ProcessPendingMessages();
    }
    void Scene(BYTE status, const std::vector<BYTE>& bytes)
    {
        m_peer->SendServerMessage(kMainFrame, 100, {status, 0, 0, 0});
        m_peer->SendServerMessage(kMainFrame, 101, bytes);
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const std::vector<BYTE>& data)
    {
        m_peer->SendServerMessage(kMainGame, sub, data);
        WindowTesting::ProcessPendingMessages();
    }
    HWND ViewWindow() { return m_dialog->View().GetSafeHwnd(); }
    HWND Control(int id)
    {
        CWnd* control = m_dialog->View().GetDlgItem(id);
        return control ? control->GetSafeHwnd() : nullptr;
    }
    void ClickControl(int id)
    {
        HWND window = Control(id);
        ASSERT_NE(window, nullptr) << id;
        CRect rect;
        ::GetClientRect(window, &rect);
        WindowTesting::Click(window, {rect.Width() / 2, rect.Height() / 2});
        WindowTesting::ProcessPendingMessages();
    }
    // The bet requests sent since the last call.
    std::vector<Bytes> NewBets()
    {
        ProcessFor(100);
        std::vector<Bytes> bets;
        const auto& messages = m_peer->Messages();
        for (std::size_t i = m_seen; i < messages.size(); ++i)
            if (messages[i].serverMain == kMainGame && messages[i].serverSub == 1)
                bets.push_back(messages[i].serverData);
        m_seen = messages.size();
        return bets;
    }
    QImage Table() { return WindowTesting::CaptureWindow(ViewWindow()); }
    // How many pixels of the box differ between two pictures of the table.
    static int Changed(const QImage& before, const QImage& after, const QRect& box)
    {
        int changed = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }
    static QRect LampBox(const TablePoint& lamp) { return QRect(lamp.x + 10, lamp.y + 10, 60, 40); }
    // Runs the result animation on its real timers until the lights are off.
    void RunAnimation(const std::function<void()>& eachStep)
    {
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] {
                eachStep();
                return !m_dialog->View().State().m_bShowLights;
            },
            20000))
            << "the result animation did not end";
    }

    SessionTestFolder m_folder;
    std::size_t m_seen = 0;
};

TEST_F(TableWindow, BetsByClicksAndAWinWithTheGoldFlash)
{
    TableState& table = m_dialog->View().State();
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    EXPECT_EQ(table.m_lCurrentChip, kRoomChips[0]);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDC_AREA_0)));
    EXPECT_FALSE(::IsWindowVisible(Control(IDC_CHIP_0))) << "chip 0 has no button";

    Game(kSubBettingOpen, BettingOpenBytes(figures));
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusBetting);
    EXPECT_TRUE(::IsWindowEnabled(Control(IDC_AREA_0)));
    EXPECT_TRUE(::IsWindowEnabled(Control(IDC_ALL_IN)));
    NewBets();

    // A chip, then two areas (area 0 is the rightmost button, id 213).
    ClickControl(IDC_CHIP_2);
    EXPECT_EQ(table.m_lCurrentChip, 500);
    ClickControl(IDC_AREA_0);
    ClickControl(IDC_AREA_7);
    EXPECT_EQ(NewBets(), (std::vector<Bytes>{BuildBetRequest(0, 500), BuildBetRequest(7, 500)}));
    EXPECT_EQ(table.m_lMyTotalBet, 0) << "the totals wait for the server's notice";
    Game(kSubBetPlaced, BetNoticeBytes(kMeChair, 1000, {500, 0, 0, 0, 0, 0, 0, 500}));
    EXPECT_EQ(table.m_lMyAreaBet[0], 500);
    EXPECT_EQ(table.m_lMyTotalBet, 1000);
    Game(kSubBetPlaced, BetNoticeBytes(5, 90000, {90000, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(table.m_lMyAreaBet[0], 500) << "another chair's bet changes nothing";

    // All-in tops area 0 up to the area limit; the bet is the difference.
    ClickControl(IDC_ALL_IN);
    EXPECT_TRUE(table.m_bTopUpMode);
    EXPECT_EQ(table.m_lCurrentChip, figures.areaLimit);
    ClickControl(IDC_AREA_0);
    EXPECT_EQ(NewBets(), (std::vector<Bytes>{BuildBetRequest(0, figures.areaLimit - 500)}));
    SaveScreenshot(Table(), "gems-betting.png");

    // The right button takes every bet back at once.
    auto betRow = [&](int area) {
        const TablePoint at = table.m_ptArea[std::size_t(area)];
        return QRect(at.x + 12, at.y + 89, 60, 18);
    };
    const QImage withBets = Table();
    const POINT empty{512, 500};
    WindowTesting::InjectMouse(ViewWindow(), WM_RBUTTONDOWN, empty);
    WindowTesting::InjectMouse(ViewWindow(), WM_RBUTTONUP, empty);
    EXPECT_EQ(NewBets(), (std::vector<Bytes>{BuildBetRequest(kWithdrawArea, kWithdrawAmount)}));
    EXPECT_EQ(table.m_lMyTotalBet, 0);
    EXPECT_EQ(table.m_lMyAreaBet[0], 0);
    // The next picture of the table shows the bets the server has now.
    Game(kSubBetPlaced, BetNoticeBytes(kMeChair, 500, {0, 0, 0, 500, 0, 0, 0, 0}));
    const QImage rebet = Table();
    EXPECT_GT(Changed(withBets, rebet, betRow(0)), 20) << "the bet under area 0's button is gone";
    EXPECT_GT(Changed(withBets, rebet, betRow(3)), 20) << "the new bet shows under area 3's button";

    // The result: the player won; the light rests on lamp index 0, the
    // lamp of area 0's gem, on which the reels stop too.
    const QImage before = Table();
    ResultFigures result;
    result.winArea = 0;
    result.lightLamp = 1;
    result.reelStop = {0, 0, 0};
    result.winnerChair = kMeChair;
    Game(kSubRoundResult, ResultBytes(result));
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusResult);
    int goldFramesSeen = 0, lastGold = 0, darkBlinks = 0;
    bool savedRun = false;
    QImage goldPicture, stoppedPicture;
    RunAnimation([&] {
        if (!savedRun && table.m_lLightStep == 20) {
            savedRun = true;
            const QImage running = Table();
            SaveScreenshot(running, "gems-result.png");
            EXPECT_GT(Changed(before, running, LampBox(table.m_ptLampA[20])), 500) << "the running light shows";
            EXPECT_GT(Changed(before, running, LampBox(table.m_ptLampA[18])), 500) << "its far trail shows";
        }
        if (table.m_cbGoldShown != lastGold) {
            lastGold = table.m_cbGoldShown;
            if (lastGold != 0)
                ++goldFramesSeen;
            if (lastGold == 3)
                goldPicture = Table();
        }
        if (table.m_bLightStopped && !table.m_bBlinkDark && stoppedPicture.isNull())
            stoppedPicture = Table();
        darkBlinks += table.m_bBlinkDark ? 1 : 0;
    });
    EXPECT_TRUE(savedRun);
    EXPECT_EQ(table.m_lLightStep % kLampCount, 0);
    EXPECT_EQ(m_dialog->Session().m_animation.m_lStepCount, 1 + 101);
    for (int i = 0; i < kReelCount; ++i)
        EXPECT_EQ(table.m_lReelShown[std::size_t(i)] % kSymbolCount, result.reelStop[std::size_t(i)]) << i;
    EXPECT_GT(darkBlinks, 0);
    ASSERT_FALSE(stoppedPicture.isNull());
    const TablePoint area = table.m_ptArea[result.winArea];
    EXPECT_GT(Changed(before, stoppedPicture, QRect(area.x - 2, area.y - 2, 4, 100)), 100)
        << "the winning area is framed";
    // The flash runs on past the lights' end: its five frames, then none.
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            if (table.m_cbGoldShown != lastGold) {
                lastGold = table.m_cbGoldShown;
                if (lastGold != 0)
                    ++goldFramesSeen;
                if (lastGold == 3)
                    goldPicture = Table();
            }
            return goldFramesSeen == 5 && table.m_cbGoldShown == 0;
        },
        5000));
    ASSERT_FALSE(goldPicture.isNull());
    SaveScreenshot(goldPicture, "gems-gold-flash.png");
    EXPECT_GT(Changed(before, goldPicture, QRect(table.m_ptGold.x, table.m_ptGold.y, 540, 130)), 2000);

    Game(kSubRoundEnd, RoundEndBytes(2000, 2500));
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusFree);
    EXPECT_TRUE(table.m_bGameOver);
    EXPECT_NE(m_dialog->GetChatText().Find(u"本局输赢：2000"), -1);
    // Outside betting a bet request goes nowhere.
    m_dialog->SendMessage(WM_GAME_BET, 0, 0);
    std::int64_t amount = 500;
    m_dialog->SendMessage(WM_GAME_BET, 2, LPARAM(amount));
    EXPECT_TRUE(NewBets().empty());
}

TEST_F(TableWindow, ALossWithExtraLightsOnTheOtherRing)
{
    TableState& table = m_dialog->View().State();
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    Game(kSubBettingOpen, BettingOpenBytes(figures));
    ResultFigures result;
    result.ringMode = 1;
    result.lightLamp = 10;
    result.winArea = 1;
    result.extras = {{20, 4}, {2, 6}};
    result.winnerChair = 5;
    const auto reelsBefore = table.m_lReelShown;
    Game(kSubRoundResult, ResultBytes(result));
    bool goldSeen = false;
    RunAnimation([&] { goldSeen = goldSeen || table.m_cbGoldShown != 0; });
    EXPECT_FALSE(goldSeen) << "a loss has no gold flash";
    EXPECT_EQ(table.m_lReelShown, reelsBefore) << "the reels stand still on this ring";
    EXPECT_EQ(table.m_lLightStep % kLampCount, 9);
    EXPECT_EQ(table.m_lExtraStep[0] % kLampCount, 19);
    EXPECT_EQ(table.m_lExtraStep[1] % kLampCount, 1);
    Game(kSubRoundEnd, RoundEndBytes(-500, 0));
    EXPECT_NE(m_dialog->GetChatText().Find(u"本局输赢：-500"), -1);
}

TEST_F(TableWindow, HostileRecordsChangeNothing)
{
    TableState& table = m_dialog->View().State();
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    const std::int64_t chip = table.m_lCurrentChip;
    for (WORD sub : {kSubRoundResult, kSubBetPlaced, kSubRoundEnd, kSubBettingOpen})
        for (std::size_t size : {std::size_t(0), std::size_t(79), std::size_t(161), std::size_t(4000)})
            Game(sub, std::vector<BYTE>(size, 0xEE));
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusFree);
    for (BYTE status : {BYTE(0), BYTE(100), BYTE(101), BYTE(7)})
        Scene(status, std::vector<BYTE>(290, 0xEE));
    EXPECT_EQ(table.m_lCurrentChip, chip);
    EXPECT_FALSE(table.m_bShowLights);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDC_AREA_0)));
}

// The buttons that show a symbol alone say what they do when the pointer
// rests on them: all-in, and the sound button that shows.
TEST_F(TableWindow, TheSymbolButtonsTipWhatTheyDo)
{
    CToolTipCtrl& tips = m_dialog->View().ButtonTips();
    auto restingOn = [&](HWND button) {
        tips.Pop();
        WindowTesting::InjectMouse(button, WM_MOUSEMOVE, POINT{10, 10});
        std::u16string shown;
        WindowTesting::ProcessUntil(
            [&] {
                WCHAR text[80] = {};
                TOOLINFO info{};
                info.cbSize = sizeof(info);
                info.lpszText = text;
                shown = tips.GetCurrentTool(&info) && info.hwnd == button ? std::u16string(text) : std::u16string();
                return !shown.empty();
            },
            3000);
        return shown;
    };
    EXPECT_EQ(restingOn(Control(IDC_ALL_IN)), u"全押：再点一个区域，把它的下注加到上限");
    // The sound is on: the button that shows turns it off.
    HWND soundOff = Control(IDC_SOUND);
    HWND soundOn = nullptr;
    for (CWnd* child = m_dialog->View().GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        if (child->GetSafeHwnd() != soundOff && ::GetDlgCtrlID(child->GetSafeHwnd()) == IDC_SOUND)
            soundOn = child->GetSafeHwnd();
    ASSERT_NE(soundOn, nullptr);
    EXPECT_EQ(restingOn(soundOn), u"关闭声音");
    m_dialog->SendMessage(WM_GAME_SOUND_TOGGLE, 0, 0);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(restingOn(soundOff), u"打开声音");
    EXPECT_EQ(tips.GetToolCount(), 3);
}

TEST_F(TableWindow, TheSoundButtonsAndTheRoundReset)
{
    GameSession& session = m_dialog->Session();
    // The first button with the sound's id is "SET.PNG", shown while the
    // sound is off.
    HWND soundOff = Control(IDC_SOUND);
    ASSERT_NE(soundOff, nullptr);
    EXPECT_TRUE(session.m_bSoundOn);
    EXPECT_FALSE(::IsWindowVisible(soundOff));
    m_dialog->SendMessage(WM_GAME_SOUND_TOGGLE, 0, 0);
    EXPECT_FALSE(session.m_bSoundOn);
    EXPECT_TRUE(::IsWindowVisible(soundOff));
    // Between games the sound comes back on; the buttons stay as they are.
    // The next press switches the sound off, so "SET.PNG" goes on showing;
    // the press after it switches it on.
    m_dialog->ResetRoundState();
    EXPECT_TRUE(session.m_bSoundOn);
    EXPECT_TRUE(::IsWindowVisible(soundOff));
    m_dialog->SendMessage(WM_GAME_SOUND_TOGGLE, 0, 0);
    EXPECT_FALSE(session.m_bSoundOn);
    EXPECT_TRUE(::IsWindowVisible(soundOff));
    m_dialog->SendMessage(WM_GAME_SOUND_TOGGLE, 0, 0);
    EXPECT_TRUE(session.m_bSoundOn);
    EXPECT_FALSE(::IsWindowVisible(soundOff));
}

// The table's drawing, state by state, read back from the window.
class TableDrawing : public TableWindow {
protected:
    QImage Show(const std::function<void(TableState&)>& change)
    {
        change(m_dialog->View().State());
        m_dialog->View().UpdateGameView(nullptr);
        WindowTesting::ProcessPendingMessages();
        return Table();
    }
    // The lamps of ring order A that differ between two pictures.
    std::vector<int> LitLamps(const QImage& dark, const QImage& picture)
    {
        std::vector<int> lit;
        const TableState& table = m_dialog->View().State();
        for (int i = 0; i < kLampCount; ++i)
            if (Changed(dark, picture, LampBox(table.m_ptLampA[std::size_t(i)])) > 300)
                lit.push_back(i);
        return lit;
    }
    // The areas whose frame shows beside their button.
    std::vector<int> FramedAreas(const QImage& dark, const QImage& picture)
    {
        std::vector<int> framed;
        const TableState& table = m_dialog->View().State();
        for (int k = 0; k < kAreaCount; ++k) {
            const TablePoint at = table.m_ptArea[std::size_t(k)];
            if (Changed(dark, picture, QRect(at.x - 2, at.y + 20, 2, 60)) > 60)
                framed.push_back(k);
        }
        return framed;
    }
};

TEST_F(TableDrawing, LampsTrailsAndFramesOfEachPicture)
{
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    auto reset = [](TableState& t) {
        t.m_bShowLights = true;
        t.m_bBlinkDark = false;
        t.m_bLightStopped = false;
        t.m_bAllLamps = false;
        t.m_cbRingMode = 0;
        t.m_lExtraStep = {};
        t.m_cbWinArea = 8;
        t.m_lLightStep = 0;
    };
    const QImage dark = Show([&](TableState& t) {
        reset(t);
        t.m_bBlinkDark = true;
        t.m_bLightStopped = true;
        t.m_bAllLamps = true;
    });
    // A dark blink step shows the shade and no lamp, whatever the picture.
    EXPECT_EQ(Changed(dark, Show([&](TableState& t) {
                  reset(t);
                  t.m_bBlinkDark = true;
                  t.m_bLightStopped = true;
                  t.m_cbWinArea = 3;
                  t.m_lLightStep = 85;
              }),
                      dark.rect()),
              0);
    // The running light's trail: none at steps 0 and 1, the near trail from
    // step 2, both from step 3.
    const std::vector<std::pair<std::int64_t, std::vector<int>>> running = {
        {0, {0}}, {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {28, {26, 0, 1}}};
    for (const auto& [step, lamps] : running) {
        std::vector<int> expected = lamps;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(LitLamps(dark, Show([&](TableState& t) {
                      reset(t);
                      t.m_lLightStep = step;
                  })),
                  expected)
            << "step " << step;
    }
    // Stopped lights: the first light and the extra lights that have
    // started, each with its area's frame; none for an area of 8 or more or
    // a light on the top-centre lamp.
    const QImage stopped = Show([&](TableState& t) {
        reset(t);
        t.m_bLightStopped = true;
        t.m_lLightStep = 81;                  // lamp 0
        t.m_cbWinArea = 9;                    // no area
        t.m_lExtraStep = {5, 24 + 27, 0, 12}; // lamps 5, 24 (top centre), none, 12
        t.m_cbExtraArea = {2, 6, 7, 4};
    });
    EXPECT_EQ(LitLamps(dark, stopped), (std::vector<int>{0, 5, 12, 24}));
    EXPECT_EQ(FramedAreas(dark, stopped), (std::vector<int>{2, 4}));
    // Ring order B: step value 0 is the lamp at index 26 of order A.
    EXPECT_EQ(LitLamps(dark, Show([&](TableState& t) {
                  reset(t);
                  t.m_cbRingMode = 1;
                  t.m_bLightStopped = true;
                  t.m_lLightStep = 27;
              })),
              (std::vector<int>{26}));
    // Every lamp lit and every area framed, in either ring.
    std::vector<int> everyLamp(kLampCount), everyArea(kAreaCount);
    std::iota(everyLamp.begin(), everyLamp.end(), 0);
    std::iota(everyArea.begin(), everyArea.end(), 0);
    for (BYTE ring : {BYTE(0), BYTE(1)}) {
        const QImage all = Show([&](TableState& t) {
            reset(t);
            t.m_cbRingMode = ring;
            t.m_bLightStopped = true;
            t.m_bAllLamps = true;
        });
        EXPECT_EQ(LitLamps(dark, all), everyLamp) << int(ring);
        EXPECT_EQ(FramedAreas(dark, all), everyArea) << int(ring);
    }
}

TEST_F(TableDrawing, AResizedTableDrawsItsLightsAtTheNewPlaces)
{
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    auto allLit = [](TableState& t) {
        t.m_bShowLights = true;
        t.m_bBlinkDark = false;
        t.m_bLightStopped = true;
        t.m_bAllLamps = true;
    };
    Show(allLit);
    // Another size: the lamps move with the table's centre, and the lit
    // ring is drawn again for the new size.
    m_dialog->View().MoveWindow(0, 0, 900, 700);
    WindowTesting::ProcessPendingMessages();
    const QImage dark = Show([](TableState& t) { t.m_bBlinkDark = true; });
    const QImage lit = Show(allLit);
    EXPECT_EQ(LitLamps(dark, lit).size(), std::size_t(kLampCount));
    // Inside the ring the two pictures agree: both layers are of this size.
    EXPECT_EQ(Changed(dark, lit, QRect(450 - 260, 350 - 260, 520, 380)), 0);
}

// After the run the lights stay where they stopped, with their areas
// framed, on the table without the shade.
TEST_F(TableDrawing, AKeptResultMarksItsLampsAndAreasWithoutTheShade)
{
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    auto kept = [](bool keep) {
        return [keep](TableState& t) {
            t.m_bShowLights = false;
            t.m_bLightStopped = false;
            t.m_bAllLamps = false;
            t.m_cbRingMode = 0;
            t.m_lLightStep = 81; // lamp 0
            t.m_cbWinArea = 3;
            t.m_lExtraStep = {5 + 27, 0, 0, 0};
            t.m_cbExtraArea = {6, 0, 0, 0};
            t.m_bResultKept = keep;
        };
    };
    const QImage plain = Show(kept(false));
    const QImage marked = Show(kept(true));
    SaveScreenshot(marked, "gems-kept-result.png");
    EXPECT_EQ(LitLamps(plain, marked), (std::vector<int>{0, 5}));
    EXPECT_EQ(FramedAreas(plain, marked), (std::vector<int>{3, 6}));
    const TableState& table = m_dialog->View().State();
    const TablePoint clear = table.m_ptLampA[13];
    EXPECT_EQ(Changed(plain, marked, LampBox(clear)), 0) << "no shade over the rest of the table";
    EXPECT_EQ(Changed(plain, Show(kept(false)), plain.rect()), 0) << "the next betting takes the marks away";
}

// The buttons stand over the table with see-through corners: when the
// result lays its shade over the table and when it lifts it, every button
// shows the table as it now is under it, as if all were painted afresh.
TEST_F(TableDrawing, TheButtonsShowTheShadeAsTheTableDoes)
{
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    Game(kSubBettingOpen, BettingOpenBytes(figures));
    auto paintedAfresh = [&] {
        for (int id : {IDC_CHIP_1, IDC_CHIP_2, IDC_CHIP_3, IDC_CHIP_4, IDC_CHIP_5, IDC_CHIP_6, IDC_ALL_IN, IDC_LEAVE,
                       IDC_SOUND})
            ::InvalidateRect(Control(id), nullptr, FALSE);
        for (int id = IDC_AREA_7; id <= IDC_AREA_0; ++id)
            ::InvalidateRect(Control(id), nullptr, FALSE);
        WindowTesting::ProcessPendingMessages();
        return Table();
    };
    const std::vector<std::pair<const char*, std::function<void(TableState&)>>> steps = {
        {"the shade laid", [](TableState& t) { t.m_bShowLights = true; t.m_lLightStep = 5; }},
        {"the lights stopped", [](TableState& t) { t.m_bLightStopped = true; t.m_cbWinArea = 3; t.m_lLightStep = 81; }},
        {"the shade lifted", [](TableState& t) { t.m_bShowLights = false; t.m_bLightStopped = false; }},
    };
    for (const auto& [name, change] : steps) {
        const QImage shown = Show(change);
        EXPECT_EQ(Changed(paintedAfresh(), shown, shown.rect()), 0) << name;
    }
}

TEST_F(TableDrawing, TheChipMarkAndTheSidePanel)
{
    const TableState& table = m_dialog->View().State();
    // The mark's ring shows in the margin left of a chip's button.
    auto margin = [&](int chip) {
        const TablePoint at = table.m_ptChip[std::size_t(chip)];
        return QRect(at.x - 5, at.y + 20, 4, 12);
    };
    // Before any record the current chip (1) matches no chip value: the
    // mark stands at chip 1's place; in top-up mode there is none.
    const QImage first = Show([](TableState&) {});
    const QImage none = Show([](TableState& t) { t.m_bTopUpMode = true; });
    EXPECT_GT(Changed(none, first, margin(1)), 10);
    EXPECT_EQ(Changed(none, first, margin(0)), 0);
    // Two chips of one value: the first of them.
    const QImage twice = Show([](TableState& t) {
        t.m_bTopUpMode = false;
        t.m_lChipValue = {10, 100, 500, 500, 5000, 10000, 50000, 100000};
        t.m_lCurrentChip = 500;
    });
    EXPECT_GT(Changed(none, twice, margin(2)), 10);
    EXPECT_EQ(Changed(none, twice, margin(3)), 0);
    // Chips 0 and 7 have no button: their faces stand in the column
    // whichever chip is current, and as the current chip (chip 0 after
    // every scene) the mark rings the face.
    auto face = [&](int chip) {
        const TablePoint at = table.m_ptChip[std::size_t(chip)];
        return QRect(at.x + 12, at.y + 12, 28, 28);
    };
    const QImage bare = Show([](TableState& t) { t.m_bTopUpMode = true; });
    for (const int chip : {0, 7}) {
        const QImage marked = Show([chip](TableState& t) {
            t.m_bTopUpMode = false;
            t.m_lChipValue = {10, 100, 500, 1000, 5000, 10000, 50000, 100000};
            t.m_lCurrentChip = t.m_lChipValue[std::size_t(chip)];
        });
        EXPECT_GT(Changed(bare, marked, margin(chip)), 10) << "chip " << chip;
        EXPECT_EQ(Changed(bare, marked, face(chip)), 0) << "chip " << chip;
        int light = 0;
        for (int y = face(chip).top(); y <= face(chip).bottom(); ++y)
            for (int x = face(chip).left(); x <= face(chip).right(); ++x)
                light += qGray(bare.pixel(x, y)) > 200;
        EXPECT_GT(light, 100) << "no face of chip " << chip;
    }

    // Without a view chair neither the side panel nor the clock is drawn;
    // the table figures still are.
    RoundFigures figures;
    Scene(kStatusFree, FreeSceneBytes(figures));
    Game(kSubBettingOpen, BettingOpenBytes(figures));
    const int cx = 512, cy = 369;
    const QImage seated = Show([](TableState& t) { t.m_lGameWin = 777; });
    const QImage away = Show([](TableState& t) { t.m_wMyViewChair = gems::kNoChair; });
    EXPECT_GT(Changed(away, seated, QRect(cx + 380, cy + 70, 100, 140)), 100) << "the side panel";
    EXPECT_GT(Changed(away, seated, QRect(cx + 395, cy - 255, 40, 40)), 100) << "the clock";
    EXPECT_EQ(Changed(away, seated, QRect(cx - 200, cy, 400, 140)), 0) << "the table figures stay";
}

} // namespace
