// The real client program torvane10, started the way the room starts it,
// against the lobby's end of the channel: it links from its command line,
// asks for its scene, plays the phases the server sends, answers the
// dialog's requests with their exact bytes, lives through hostile messages
// of every kind, and ends when the lobby says so. On an X server of the
// test's own (Xvfb), a chip is chosen and an area clicked with real mouse
// input, and the bet request arrives with its exact bytes.
#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"

#include <algorithm>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "ChannelProtocol.h"
#include "DynamicLibrary.h"
#include "GameProgramTest.h"
#include "GdiObjects.h"
#include "LobbyChannelPeer.h"
#include "ProgramResources.h"
#include "Protocol.h"
#include "RecordBytes.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "UserData.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace lobby_peer;

namespace {

constexpr char16_t kClient[] = u"torvane10";
constexpr UINT kWmUser = 0x0400;

class Program : public GameProgramTest {
protected:
    // Seats the player and the banker and starts the program, on the X
    // server when one is given.
    void Start(const XServer* x = nullptr, std::uint8_t myStatus = 2, std::int64_t bankerCoins = 90000000)
    {
        m_peer->serverInfo.userId = 7001;
        m_peer->serverInfo.chair = 2;
        m_peer->serverInfo.chairCount = 8;
        User me;
        me.userId = 7001;
        me.chair = 2;
        me.gameCoins = 5000000;
        me.bank = 300000;
        me.status = myStatus;
        me.nickname = u"玩家甲";
        User banker;
        banker.userId = 7002;
        banker.chair = 4;
        banker.gameCoins = bankerCoins;
        banker.nickname = u"庄家乙";
        m_peer->tableUsers = {me, banker};
        Launch(kClient, x);
    }
    void Scene(std::uint8_t status, BYTE secondsLeft = 9)
    {
        bullhand_test::SceneFields fields;
        fields.secondsLeft = secondsLeft;
        fields.bankerChair = 4;
        fields.betCeiling = 5000000;
        fields.applyCondition = 1000000;
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, bullhand_test::SceneRecord(bullhand::SceneSize(status), fields).bytes());
    }
    // The program on the X server at a free table: its window there, ""
    // when it never showed.
    std::string OnScreenAtAFreeTable(const XServer& x)
    {
        Start(&x);
        Scene(bullhand::kStatusFree);
        return WindowOnScreen(x, "Torvane");
    }
    // The bank button lies at (cx + 317, cy - 322), 72 x 30.
    static void ClickTheBankButton(const XServer& x, const std::string& window)
    {
        x.Output("mousemove --window " + window + " 745 62 sleep 0.3 click 1");
    }
    // A request of the view to the game dialog, as the view sends it.
    void Ask(UINT message, WPARAM wParam, LPARAM lParam)
    {
        ::PostMessage(m_peer->ClientWindow(), message, wParam, lParam);
    }

};

TEST_F(Program, CarriesTheLobbysLogoOfTheGame)
{
    // The lobby's server tree reads the logo from the program file.
    HMODULE program = LoadLibraryEx(kClient, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    AfxSetResourceHandle(program);
    CBitmap logo;
    EXPECT_TRUE(logo.LoadBitmap(u"GAME_LOGO"));
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(program);
}

TEST_F(Program, PlaysTheRoundsAndEndsWhenTold)
{
    Start();
    Scene(bullhand::kStatusFree);
    std::size_t seen = m_peer->Messages().size();
    Ask(kWmUser + 201, 1, 0); // apply for banker
    auto queue = m_peer->WaitForRelay(kMainGame, 2, 5000, seen);
    ASSERT_TRUE(queue) << "no banker queue request";
    EXPECT_EQ(queue->serverData, (Bytes{1, 0}));

    m_peer->SendServerMessage(kMainGame, 110, {1});
    m_peer->SendServerMessage(kMainGame, 101, bullhand_test::RecordBytes(16).u16(0, 2).u8(2, 1).i64(8, 10000).bytes());
    m_peer->SendServerMessage(kMainGame, 100, Bytes(48, 0));
    bullhand_test::RecordBytes deal(61);
    for (std::size_t i = 0; i < 61; ++i)
        deal.u8(i, std::uint8_t(0x01 + i % 13));
    m_peer->SendServerMessage(kMainGame, 109, deal.bytes());
    m_peer->SendServerMessage(kMainGame, 108, Bytes(128, 0));
    m_peer->SendServerMessage(kMainGame, 102, bullhand_test::RecordBytes(56).u8(9, 1).i64(24, 100).bytes());
    // The banker keeps the deck at settlement: only when the player is the banker.
    m_peer->SendServerMessage(kMainGame, 104, bullhand_test::RecordBytes(24).u8(0, 1).u8(1, 0).u16(4, 2).i64(8, 5000000).bytes());
    seen = m_peer->Messages().size();
    Ask(kWmUser + 204, 10, 4);
    auto keep = m_peer->WaitForRelay(kMainGame, 3, 5000, seen);
    ASSERT_TRUE(keep) << "no keep-deck request";
    EXPECT_TRUE(keep->serverData.empty());
    m_peer->SendServerMessage(kMainGame, 111);

    // Hostile messages and scenes of every size and kind.
    for (std::uint16_t sub = 99; sub <= 121; ++sub)
        for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(61), std::size_t(5120)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xEE));
    for (std::uint8_t status : {0, 100, 101, 102, 7})
        for (std::size_t size : {std::size_t(0), std::size_t(143), std::size_t(288), std::size_t(5120)}) {
            m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
            m_peer->SendServerMessage(kMainFrame, 101, Bytes(size, 0xFF));
        }
    ProcessFor(300);
    EXPECT_TRUE(m_peer->ClientRunning()) << "torvane10 fell over";
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "torvane10 is still running";
    EXPECT_EQ(*code, 0u);
}

// Any program of the session may post the game dialog's messages: a bet
// carries its whole 64-bit amount as a number and must be one a click could
// make, and a bank order whose wParam is not the bank dialog's own order is
// dropped unread.
TEST_F(Program, MessagesPostedByAnotherProgramCarryNoAddress)
{
    Start();
    Scene(bullhand::kStatusBetting);
    m_peer->SendServerMessage(kMainGame, bullhand::kSubBettingOpens, {1});
    const std::size_t seen = m_peer->Messages().size();
    for (WPARAM order : {WPARAM(1000), WPARAM(0x12345678)})
        Ask(kWmUser + 206, order, 0);
    // The player may bet a tenth of the 5000000 held when betting opened.
    const struct {
        WPARAM area;
        std::int64_t amount;
    } refused[] = {
        {0, 1000}, {255, 1000}, {5, 1000}, {0x102, 1000},   // no such area
        {1, 0}, {1, -1}, {1, -1000}, {1, INT64_MIN},       // no amount
        {1, 500001}, {1, INT64_MAX},                       // above the player's room
        {1, (std::int64_t(1) << 32) + 1000},               // cut to 32 bits it would be 1000
        {2, 1}, {2, 999},                                  // no chip makes it
    };
    for (const auto& bet : refused)
        Ask(kWmUser + 200, bet.area, LPARAM(bet.amount));
    Ask(kWmUser + 200, 2, 1000);
    const auto bet = m_peer->WaitForRelay(kMainGame, bullhand::kSubBetRequest, 10000, seen);
    ASSERT_TRUE(bet) << "no bet from the posted message";
    EXPECT_EQ(bet->serverData, bullhand::BuildBetRequest(2, 1000));
    ProcessFor(300);
    const auto& got = m_peer->Messages();
    EXPECT_EQ(std::count_if(got.begin() + std::ptrdiff_t(seen), got.end(),
                            [](const Received& r) { return r.serverMain == kMainGame; }),
              1)
        << "only the bet that fits goes out";
    EXPECT_TRUE(m_peer->ClientRunning()) << "torvane10 fell over";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
}

// A chip posted outside the betting time, or above what the banker's coins
// cover though within the player's own room, reaches no server. An
// application for the banker's seat, which goes out whatever the bets did,
// shows when the client has handled the bets posted before it.
TEST_F(Program, APostedBetOutsideBettingOrAboveTheBankersRoomReachesNoServer)
{
    constexpr UINT kBet = kWmUser + 200, kApply = kWmUser + 201;
    Start(nullptr, 2, 2000000); // the banker's room 200000, the player's 500000
    Scene(bullhand::kStatusFree);
    const std::size_t seen = m_peer->Messages().size();
    Ask(kApply, 1, 0);
    ASSERT_TRUE(WaitForGameRequests(bullhand::kSubQueueRequest, 1, seen)) << "the free scene was not taken";
    Ask(kBet, 2, 100000); // free time
    Ask(kApply, 1, 0);
    ASSERT_TRUE(WaitForGameRequests(bullhand::kSubQueueRequest, 2, seen));

    Scene(bullhand::kStatusBetting, 3); // three seconds of betting left
    Ask(kBet, 2, 100000);
    ASSERT_TRUE(WaitForGameRequests(bullhand::kSubBetRequest, 1, seen)) << "a chip within both rooms was not sent";
    Ask(kBet, 2, 500000);
    Ask(kApply, 1, 0);
    ASSERT_TRUE(WaitForGameRequests(bullhand::kSubQueueRequest, 3, seen));

    ProcessFor(4500); // the betting clock runs out
    Ask(kBet, 2, 100000);
    Ask(kApply, 1, 0);
    ASSERT_TRUE(WaitForGameRequests(bullhand::kSubQueueRequest, 4, seen));
    EXPECT_EQ(GameRequestsSince(seen, bullhand::kSubBetRequest),
              std::vector<Bytes>{bullhand::BuildBetRequest(2, 100000)});
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// A player looking on bets nothing, whatever is posted while betting runs.
TEST_F(Program, APostedBetOfAPlayerLookingOnReachesNoServer)
{
    Start(nullptr, US_LOOKON);
    Scene(bullhand::kStatusBetting);
    m_peer->SendServerMessage(kMainGame, bullhand::kSubBettingOpens, {20});
    EXPECT_TRUE(BetsSentForPosts(kWmUser + 200, 2, {100, 1000, 100000}, bullhand::kSubBetRequest).empty());
    EXPECT_TRUE(m_peer->ClientRunning()) << "torvane10 fell over";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

TEST_F(Program, AChipAndAClickOnAnAreaSendTheBet)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(bullhand::kStatusBetting);
    m_peer->SendServerMessage(kMainGame, 110, {1});
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Torvane")).empty())
        << "the game window is not on the X screen";
    // The view fills the window's left 784 x 738: centre (392, 369). The
    // third chip button (10000) lies at (cx - 242 + 2 * 58, cy + 163), 52
    // pixels square; area 2 from (cx - 144, cy - 79), 140 x 106.
    const std::size_t seen = m_peer->Messages().size();
    x.Output("mousemove --window " + window + " 292 558 sleep 0.3 click 1");
    ProcessFor(300);
    x.Output("mousemove --window " + window + " 300 320");
    ProcessFor(200);
    x.Output("mousemove --window " + window + " 310 330 sleep 0.3 click 1");
    const auto bet = m_peer->WaitForRelay(kMainGame, 1, 10000, seen);
    ASSERT_TRUE(bet) << "no bet request from the clicks";
    EXPECT_EQ(bet->serverData, bullhand::BuildBetRequest(2, 10000));
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// The bank as a player meets it on the screen: the bank button opens the
// bank with the keyboard on the password; the typed password and Enter send
// the withdrawal of the balance shown, and the server's answer is shown in
// a box under the bank's own title, not the program's name.
TEST_F(Program, TheBanksAnswerIsShownUnderTheBanksTitle)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    const std::string window = OnScreenAtAFreeTable(x);
    ASSERT_FALSE(window.empty()) << "the game window is not on the X screen";
    ProcessFor(500);
    ClickTheBankButton(x, window);
    ProcessFor(800);
    const std::size_t seen = m_peer->Messages().size();
    x.Output("type --delay 60 888888");
    x.Output("key Return");
    const auto order = m_peer->WaitForRelay(kMainGame, bullhand::kSubBankOrder, 10000, seen);
    ASSERT_TRUE(order) << "no bank order from the keyboard";
    const std::string bank = x.Output("getwindowfocus -f");
    ASSERT_FALSE(bank.empty());
    bullhand_test::RecordBytes reply(552);
    reply.u32(0, 7001).u32(4, 0).text(8, u"取款成功", 256).i64(520, 5300000).i64(528, 0);
    m_peer->SendServerMessage(kMainGame, bullhand::kSubBankReply, reply.bytes());
    std::string box;
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return (box = x.Output("getwindowfocus -f")) != bank && !box.empty(); }, 5000))
        << "the server's answer was not shown";
    const std::string title = x.Output("getwindowname " + box);
    EXPECT_EQ(title, x.Output("getwindowname " + bank));
    EXPECT_EQ(title.find("torvane10"), std::string::npos) << title;
    EXPECT_FALSE(title.empty());
    x.Output("key Return");
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// The bank closed with Escape gives the keyboard back to the game's window,
// also on a bare X server, where nothing but the program itself moves the
// keyboard: the game keeps its keys, and Alt+F4 there closes it as it would
// before the bank was opened.
TEST_F(Program, EscapeOnTheBankGivesTheKeyboardBackToTheGame)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    const std::string window = OnScreenAtAFreeTable(x);
    ASSERT_FALSE(window.empty()) << "the game window is not on the X screen";
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return x.Output("getwindowfocus -f") == window; }, 10000))
        << "the game window never held the keyboard";
    ClickTheBankButton(x, window);
    std::string bank;
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return (bank = x.Output("getwindowfocus -f")) != window && !bank.empty(); }, 5000))
        << "the bank did not take the keyboard";
    x.Output("key Escape");
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return x.Output("getwindowfocus -f") == window; }, 5000))
        << "the keyboard went to " << x.Output("getwindowfocus -f") << ", not back to the game " << window;
    EXPECT_EQ(x.WholeOutput("search --onlyvisible --class torvane10").find(bank), std::string::npos)
        << "the bank stayed on the screen";

    // Free at its table, the game closes at once.
    x.Output("key alt+F4");
    EXPECT_TRUE(m_peer->WaitForExit(5000)) << "Alt+F4 did not close the game";
}

} // namespace
