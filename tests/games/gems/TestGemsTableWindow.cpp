// The gem-symbol game window in this process, linked to the lobby's end of
// the channel (LobbyChannelPeer), through whole games: the scene, the
// betting start, chip choice, bets, all-in and the right button's
// withdrawal by clicks on the table, the result animation on the real
// window timers to its end, a win with the gold flash and a loss with extra
// lights. Requests are checked as the bytes the game server gets, the table
// by its state and, where the look is the behaviour, by its pixels. With
// JV_SCREENSHOT_DIR set, the table is saved while betting and during the
// result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BetRules.h"
#include "ControlIds.h"
#include "GameClientDlg.h"
#include "LobbyChannelPeer.h"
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

class TableWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallSessionWindows());
        m_peer = std::make_unique<LobbyChannelPeer>();
        ASSERT_TRUE(m_peer->Ready());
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
        m_dialog = std::make_unique<CGameClientDlg>();
        ASSERT_TRUE(m_dialog->CreateFrame());
        auto block = std::make_unique<RoomTokenBlock>();
        ASSERT_TRUE(block->Open(CString(m_peer->Token())));
        ASSERT_TRUE(m_dialog->LinkRoom(std::move(block)));
        ASSERT_TRUE(m_peer->WaitForRelay(100, 1)) << "no scene request after the set-up";
        m_dialog->ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
    }
    void TearDown() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
        m_dialog.reset();
        m_peer.reset();
    }
    void Scene(BYTE status, const std::vector<BYTE>& bytes)
    {
        m_peer->SendServerMessage(100, 100, {status, 0, 0, 0});
        m_peer->SendServerMessage(100, 101, bytes);
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const std::vector<BYTE>& data)
    {
        m_peer->SendServerMessage(102, sub, data);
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
        WindowTesting::ProcessUntil([] { return false; }, 100);
        std::vector<Bytes> bets;
        const auto& messages = m_peer->Messages();
        for (std::size_t i = m_seen; i < messages.size(); ++i)
            if (messages[i].serverMain == 102 && messages[i].serverSub == 1)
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
    std::unique_ptr<LobbyChannelPeer> m_peer;
    std::unique_ptr<CGameClientDlg> m_dialog;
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
    const POINT empty{512, 500};
    WindowTesting::InjectMouse(ViewWindow(), WM_RBUTTONDOWN, empty);
    WindowTesting::InjectMouse(ViewWindow(), WM_RBUTTONUP, empty);
    EXPECT_EQ(NewBets(), (std::vector<Bytes>{BuildBetRequest(kWithdrawArea, kWithdrawAmount)}));
    EXPECT_EQ(table.m_lMyTotalBet, 0);
    EXPECT_EQ(table.m_lMyAreaBet[0], 0);
    Game(kSubBetPlaced, BetNoticeBytes(kMeChair, 500, {0, 0, 0, 500, 0, 0, 0, 0}));

    // The result: the player won; the light rests on lamp index 0.
    const QImage before = Table();
    ResultFigures result;
    result.winArea = 3;
    result.lightLamp = 1;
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
    EXPECT_GT(Changed(before, goldPicture, QRect(table.m_ptGold.x, table.m_ptGold.y, 540, 130)), 2000);

    Game(kSubRoundEnd, RoundEndBytes(2000, 2500));
    EXPECT_EQ(m_dialog->GetGameStatus(), kStatusFree);
    EXPECT_TRUE(table.m_bGameOver);
    EXPECT_NE(m_dialog->GetChatText().Find(u"本局输赢：2000"), -1);
    // Outside betting a bet request goes nowhere.
    m_dialog->SendMessage(WM_GAME_BET, 0, 0);
    std::int64_t amount = 500;
    m_dialog->SendMessage(WM_GAME_BET, 2, reinterpret_cast<LPARAM>(&amount));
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

} // namespace
