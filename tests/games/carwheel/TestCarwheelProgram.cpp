// The real client program carrowel10, started the way the room starts it,
// against the lobby's end of the channel: it links from its command line,
// asks for its scene, plays the rounds the server sends, answers with the
// requests' exact bytes, lives through hostile messages of every kind, and
// ends when the lobby says so. On an X server of the test's own (Xvfb) it
// is played with real mouse input: chips are chosen, two areas clicked, the
// banker seat applied for; the wheel is watched to its stop and the end
// panel to its showing by the window's pixels.
#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"
#include "XTestKit.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BankRecords.h"
#include "ChannelProtocol.h"
#include "DynamicLibrary.h"
#include "FakeHost.h"
#include "GameProgramTest.h"
#include "GdiObjects.h"
#include "ProgramResources.h"
#include "LobbyChannelPeer.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "UserData.h"
#include "WindowApi.h"
#include "WindowTesting.h"
#include "XwdPicture.h"

using namespace lobby_peer;
using carwheel_test::RecordBytes;

namespace {

constexpr char16_t kClient[] = u"carrowel10";
constexpr UINT kWmUser = 0x0400;
// The table's view fills the window's left 1040 x 738: its centre.
constexpr int kC = 520, kD = 369;

Bytes SceneBetting()
{
    RecordBytes scene(carwheel::kSceneBettingSize);
    scene.i64(8, 5000000).u8(48, 2).i64(56, 1000000).u16(72, 4).u8(74, 20);
    for (std::size_t i = 0; i < 6; ++i)
        scene.i64(80 + 8 * i, carwheel::kDenominations[i]);
    scene.u8(128, 20).history(129, 149, {3, 1, 4, 1, 5, 2, 6, 5, 3});
    for (std::size_t i = 0; i < 8; ++i)
        scene.i64(152 + 8 * i, 0);
    return scene.bytes();
}

Bytes BettingOpen()
{
    RecordBytes open(carwheel::BettingOpen::kSize);
    open.u8(0, 20);
    for (std::size_t i = 0; i < 6; ++i)
        open.i64(8 + 8 * i, carwheel::kDenominations[i]);
    return open.i64(56, 5000000).bytes();
}

Bytes RoundEnd()
{
    return RecordBytes(carwheel::RoundEnd::kSize)
        .i64(0, 5000000).u8(8, 10).u8(24, 3).i64(32, 70000).i64(40, 0).i64(48, -70000)
        .history(56, 76, {3, 1, 4, 1, 5, 2, 6, 5, 3, 1})
        .bytes();
}

bool IsLamp(QRgb pixel)
{
    return qRed(pixel) > 235 && qGreen(pixel) > 190 && qBlue(pixel) < 110;
}

int Changed(const QImage& before, const QImage& after, const QRect& box)
{
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

class Program : public GameProgramTest {
protected:
    // Seats the player and the banker and starts the program, on the X
    // server when one is given.
    void Start(const XServer* x = nullptr, std::uint8_t myStatus = 2)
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
        banker.gameCoins = 90000000;
        banker.nickname = u"庄家乙";
        m_peer->tableUsers = {me, banker};
        Launch(kClient, x);
    }
    void Scene(std::uint8_t status, const Bytes& scene)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, scene);
    }
    void Ask(UINT message, WPARAM wParam, LPARAM lParam) { ::PostMessage(m_peer->ClientWindow(), message, wParam, lParam); }
    void Pause(int milliseconds) { ProcessFor(milliseconds); }

};

TEST_F(Program, CarriesTheLobbysLogoOfTheGame)
{
    // The lobby's server tree reads the logo from the program file.
    HMODULE program = LoadLibraryEx(u"carrowel10", nullptr, LOAD_LIBRARY_AS_DATAFILE);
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
    Scene(carwheel::kStatusBetting, SceneBetting());
    std::size_t seen = m_peer->Messages().size();
    Ask(kWmUser + 200, 5, 100000);
    auto bet = m_peer->WaitForRelay(kMainGame, 1, 5000, seen);
    ASSERT_TRUE(bet) << "no bet request";
    EXPECT_EQ(bet->serverData, (Bytes{5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x86, 0x01, 0, 0, 0, 0, 0}));
    seen = m_peer->Messages().size();
    Ask(kWmUser + 201, 1, 0);
    auto queue = m_peer->WaitForRelay(kMainGame, 2, 5000, seen);
    ASSERT_TRUE(queue) << "no banker queue request";
    EXPECT_EQ(queue->serverData, (Bytes{1}));

    m_peer->SendServerMessage(kMainGame, 101, RecordBytes(24).u16(0, 2).i64(8, 100000).u8(16, 4).bytes());
    m_peer->SendServerMessage(kMainGame, 100, RecordBytes(16).u8(8, 7).bytes());
    Pause(300);
    m_peer->SendServerMessage(kMainGame, 102, RoundEnd());
    m_peer->SendServerMessage(kMainGame, 109, BettingOpen());

    // Hostile messages and scenes of every size and kind.
    for (std::uint16_t sub = 99; sub <= 116; ++sub)
        for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(16), std::size_t(80), std::size_t(5120)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xEE));
    for (std::uint8_t status : {0, 100, 101, 7})
        for (std::size_t size : {std::size_t(0), std::size_t(216), std::size_t(224), std::size_t(232), std::size_t(5120)}) {
            m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
            m_peer->SendServerMessage(kMainFrame, 101, Bytes(size, 0xFF));
        }
    Pause(300);
    EXPECT_TRUE(m_peer->ClientRunning()) << "carrowel10 fell over";
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "carrowel10 is still running";
    EXPECT_EQ(*code, 0u);
}

// Any program of the session may post the bank order message: a wParam
// that is not the bank dialog's own order is no address and is dropped.
TEST_F(Program, ABankOrderPostedByAnotherProgramIsDroppedUnread)
{
    Start();
    Scene(carwheel::kStatusBetting, SceneBetting());
    const std::size_t seen = m_peer->Messages().size();
    for (WPARAM order : {WPARAM(1000), WPARAM(0x12345678)})
        ::PostMessage(m_peer->ClientWindow(), kWmUser + 204, order, 0);
    ProcessFor(500);
    EXPECT_TRUE(m_peer->ClientRunning()) << "carrowel10 fell over";
    EXPECT_FALSE(m_peer->WaitForRelay(kMainGame, carwheel::kSubBankOrder, 300, seen));
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
}

// Any program of the session may post the bet message: only a bet a click
// could make goes out, on an area of the table, of a positive amount within
// the player's own limit of 5000000; the rest reaches no server.
TEST_F(Program, ABetPostedByAnotherProgramMustBeOneAClickCouldMake)
{
    Start();
    Scene(carwheel::kStatusBetting, SceneBetting());
    Pause(300);
    const std::size_t seen = m_peer->Messages().size();
    const struct {
        WPARAM area;
        std::int64_t amount;
    } refused[] = {
        {0, 1000}, {9, 1000}, {255, 1000}, {0x103, 1000}, // no such area
        {1, 0}, {1, -1}, {1, -1000},                      // no amount
        {1, 5000001}, {1, 0x7FFFFFFF},                    // above the own limit
        {1, 1}, {1, 999},                                 // no chip makes it
        {WPARAM(0x100000001), 100}, {1, 4294967396},      // their low 32 bits would bet 100 on area 1
    };
    for (const auto& bet : refused)
        Ask(kWmUser + 200, bet.area, LPARAM(bet.amount));
    Ask(kWmUser + 200, 5, 1000);
    ASSERT_TRUE(m_peer->WaitForRelay(kMainGame, 1, 10000, seen)) << "no bet from the posted message";
    Pause(500);
    std::vector<Bytes> sent;
    const auto& got = m_peer->Messages();
    for (auto r = got.begin() + std::ptrdiff_t(seen); r != got.end(); ++r)
        if (r->serverMain == kMainGame)
            sent.push_back(r->serverData);
    EXPECT_EQ(sent, std::vector<Bytes>{carwheel::BuildBetRequest(5, 1000)}) << "only the bet a click could make goes out";
    EXPECT_TRUE(m_peer->ClientRunning()) << "carrowel10 fell over";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// A chip posted once the wheel runs, outside the betting time, reaches no
// server. An application for the banker's seat, which goes out whatever the
// bets did, shows when the client has handled the bets posted before it.
TEST_F(Program, APostedBetOutsideBettingReachesNoServer)
{
    Start();
    Scene(carwheel::kStatusBetting, SceneBetting());
    const std::size_t seen = m_peer->Messages().size();
    Ask(kWmUser + 200, 5, 1000);
    ASSERT_TRUE(WaitForGameRequests(carwheel::kSubBetRequest, 1, seen)) << "a chip during betting was not sent";
    m_peer->SendServerMessage(kMainGame, 100, RecordBytes(16).u8(8, 7).bytes()); // the wheel runs
    for (LPARAM chip : {100, 1000, 10000})
        Ask(kWmUser + 200, 5, chip);
    Ask(kWmUser + 201, 1, 0);
    ASSERT_TRUE(WaitForGameRequests(carwheel::kSubBankerApply, 1, seen));
    EXPECT_EQ(GameRequestsSince(seen, carwheel::kSubBetRequest),
              std::vector<Bytes>{carwheel::BuildBetRequest(5, 1000)});
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// A player looking on bets nothing, whatever is posted while betting runs.
TEST_F(Program, APostedBetOfAPlayerLookingOnReachesNoServer)
{
    Start(nullptr, US_LOOKON);
    Scene(carwheel::kStatusBetting, SceneBetting());
    EXPECT_TRUE(BetsSentForPosts(kWmUser + 200, 5, {100, 1000, 10000}, carwheel::kSubBetRequest).empty());
    EXPECT_TRUE(m_peer->ClientRunning()) << "carrowel10 fell over";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

TEST_F(Program, ARoundPlayedWithTheMouseToTheWheelsStop)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(carwheel::kStatusBetting, SceneBetting());
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Carrowel")).empty())
        << "the game window is not on the X screen";
    Pause(500);

    // The third chip (10000) at (c - 501, d - 67), 52 pixels square, then
    // area 3: the top row of the second column.
    std::size_t seen = m_peer->Messages().size();
    x.Output("mousemove --window " + window + " " + std::to_string(kC - 501 + 26) + " " + std::to_string(kD - 67 + 26) +
             " sleep 0.3 click 1");
    Pause(300);
    x.Output("mousemove --window " + window + " " + std::to_string(kC - 70) + " " + std::to_string(kD - 120));
    Pause(200);
    x.Output("mousemove --window " + window + " " + std::to_string(kC - 64) + " " + std::to_string(kD - 110) +
             " sleep 0.3 click 1");
    const auto bet = m_peer->WaitForRelay(kMainGame, 1, 10000, seen);
    ASSERT_TRUE(bet) << "no bet request from the clicks";
    EXPECT_EQ(bet->serverData, carwheel::BuildBetRequest(3, 10000));
    // The second chip (1000) at (c - 501, d - 125) on area 6: the bottom row
    // of the third column.
    seen = m_peer->Messages().size();
    x.Output("mousemove --window " + window + " " + std::to_string(kC - 501 + 26) + " " + std::to_string(kD - 125 + 26) +
             " sleep 0.3 click 1");
    Pause(300);
    x.Output("mousemove --window " + window + " " + std::to_string(kC + 60) + " " + std::to_string(kD + 90) +
             " sleep 0.3 click 1");
    const auto second = m_peer->WaitForRelay(kMainGame, 1, 10000, seen);
    ASSERT_TRUE(second) << "no bet request from the second clicks";
    EXPECT_EQ(second->serverData, carwheel::BuildBetRequest(6, 1000));

    // The apply button at (c + 330, d + 250), 80 x 34.
    seen = m_peer->Messages().size();
    x.Output("mousemove --window " + window + " " + std::to_string(kC + 370) + " " + std::to_string(kD + 267) +
             " sleep 0.3 click 1");
    const auto apply = m_peer->WaitForRelay(kMainGame, 2, 10000, seen);
    ASSERT_TRUE(apply) << "no banker apply from the click";
    EXPECT_EQ(apply->serverData, (Bytes{1}));

    // The server's echo of the bet, then the result position 0: the light
    // stops on position 16 at (c + 310, d + 172) and area 1 lights.
    m_peer->SendServerMessage(kMainGame, 101, RecordBytes(24).u16(0, 2).i64(8, 10000).u8(16, 2).bytes());
    m_peer->SendServerMessage(kMainGame, 100, RecordBytes(16).u8(8, 0).bytes());
    QImage stopped;
    const bool lit = WindowTesting::ProcessUntil(
        [&] {
            stopped = xwd_picture::GrabWindow(x, window);
            return !stopped.isNull() && IsLamp(stopped.pixel(kC + 310 + 4, kD + 172 + 23)) &&
                   IsLamp(stopped.pixel(kC - 256 + 3, kD - 160 + 80));
        },
        25000);
    ASSERT_FALSE(stopped.isNull()) << "no picture of the window";
    EXPECT_TRUE(lit) << "the wheel did not stop on position 16 with area 1 lit";
    EXPECT_FALSE(IsLamp(stopped.pixel(kC + 239 + 4, kD + 172 + 23))) << "only the stop position is lit";

    // Settlement: the end panel shows over the areas.
    const QImage before = xwd_picture::GrabWindow(x, window);
    m_peer->SendServerMessage(kMainGame, 102, RoundEnd());
    QImage panel;
    EXPECT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            panel = xwd_picture::GrabWindow(x, window);
            return !panel.isNull() && Changed(before, panel, QRect(kC - 200, kD - 120, 400, 150)) > 5000;
        },
        5000))
        << "no end panel";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// The bank as a player meets it on the screen: the bank button opens the
// bank in front of the table with the keyboard on the password; the typed
// password and Enter send the withdrawal of the balance shown, and the
// server's answer is shown in a box titled as the bank.
TEST_F(Program, TheBankTakesTheKeyboardAndShowsTheServersAnswer)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(carwheel::kStatusBetting, SceneBetting());
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Carrowel")).empty())
        << "the game window is not on the X screen";
    Pause(500);
    // A click on the table first, then the bank button at (c + 330, d + 292), 80 x 34.
    x.Output("mousemove --window " + window + " " + std::to_string(kC) + " " + std::to_string(kD + 200) +
             " sleep 0.2 click 1 sleep 0.3 mousemove --window " + window + " " + std::to_string(kC + 370) + " " +
             std::to_string(kD + 309) + " sleep 0.3 click 1");
    Pause(800);
    const std::size_t seen = m_peer->Messages().size();
    x.Output("type --delay 60 888888");
    x.Output("key Return");
    const auto order = m_peer->WaitForRelay(kMainGame, carwheel::kSubBankOrder, 10000, seen);
    ASSERT_TRUE(order) << "no bank order from the keyboard";
    tagBankInput input{};
    const std::u16string password = u"888888";
    std::copy(password.begin(), password.end(), input.szPassword);
    input.lAmount = 300000;
    input.cbWithdraw = 1;
    EXPECT_EQ(order->serverData, BuildBankOrder(7001, input));

    RecordBytes reply(552);
    for (std::size_t i = 0; i < 552; ++i)
        reply.u8(i, 0);
    reply.u32(0, 7001).u32(4, 0).text(8, u"取款成功", 256).i64(520, 5300000).i64(528, 0);
    // The bank holds the keyboard; the answer's box takes it, under the
    // bank's own title.
    const std::string bank = x.Output("getwindowfocus -f");
    ASSERT_FALSE(bank.empty());
    m_peer->SendServerMessage(kMainGame, carwheel::kSubBankReply, reply.bytes());
    std::string box;
    EXPECT_TRUE(WindowTesting::ProcessUntil(
        [&] { return (box = x.Output("getwindowfocus -f")) != bank && !box.empty(); }, 5000))
        << "the server's answer was not shown";
    EXPECT_EQ(x.Output("getwindowname " + box), x.Output("getwindowname " + bank));
    EXPECT_TRUE(xkit::FindWindow("错误").empty());
    x.Output("key Return");
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

} // namespace
