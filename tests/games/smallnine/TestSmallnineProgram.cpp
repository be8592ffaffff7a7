// The real client program twocard10, started the way the room starts it,
// against the lobby's end of the channel: it links from its command line,
// asks for its scene, plays the rounds the server sends, lives through
// hostile messages of every kind, and ends when the lobby says so. On an X
// server of the test's own (Xvfb), chips are chosen and every door is
// clicked with real mouse input, the banker queue is joined and left with
// its buttons, a deposit is typed into the bank dialog, and each request
// arrives with its exact bytes.
#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>

#include "ChannelProtocol.h"
#include "ControlIds.h"
#include "GameBankDlg.h"
#include "GameCommonTemplates.h"
#include "GameProgramTest.h"
#include "LobbyChannelPeer.h"
#include "Protocol.h"
#include "SceneRecord.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "UserData.h"
#include "WindowApi.h"
#include "WindowTesting.h"
#include "XwdPicture.h"

using lobby_peer::Bytes;
using lobby_peer::LobbyChannelPeer;
using lobby_peer::User;
using namespace smallnine;

namespace {

constexpr char16_t kClient[] = u"twocard10";
constexpr UINT kWmGameBet = 0x0400 + 200;

// The pixels of `place` that differ between the two pictures.
int Differing(const QImage& a, const QImage& b, const QRect& place)
{
    int count = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// The pixels within `radius` of `centre` whose colour is far from grey.
int ColourfulPixels(const QImage& picture, QPoint centre, int radius)
{
    int count = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if ((x - centre.x()) * (x - centre.x()) + (y - centre.y()) * (y - centre.y()) > radius * radius)
                continue;
            const QColor colour = picture.pixelColor(x, y);
            count += colour.hsvSaturation() > 120 && colour.value() > 90;
        }
    return count;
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
    void Scene(std::uint8_t status, const smallnine_test::SceneFields& fields = {})
    {
        m_peer->SendServerMessage(kMainFrame, 100, lobby_peer::Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, smallnine_test::SceneRecord(status, fields).bytes);
    }
    void Game(std::uint16_t sub, const smallnine_test::Record& record) { m_peer->SendServerMessage(kMainGame, sub, record.bytes); }
    void Deal()
    {
        Game(kSubDeal, smallnine_test::Record(9).U8(0, 0x01).U8(1, 0x1D).U8(2, 0x2A).U8(3, 0x15).U8(4, 0x09)
                           .U8(5, 0x39).U8(6, 0x3D).U8(7, 0x2C).U8(8, 0x31));
    }
    // Moves to the point of the window and clicks there.
    void ClickAt(const XServer& x, const std::string& window, int px, int py)
    {
        x.Output("mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py)
                 + " sleep 0.3 click 1");
        ProcessFor(300);
    }
    std::optional<lobby_peer::Received> Request(std::uint16_t sub, std::size_t seen)
    {
        return m_peer->WaitForRelay(kMainGame, sub, 10000, seen);
    }

};

TEST_F(Program, PlaysTheRoundsAndEndsWhenTold)
{
    Start();
    Scene(kStatusFree);
    m_peer->SendServerMessage(kMainGame, kSubHistory, Bytes{0x02, 0x08, 0x20, 0x0A});
    Game(kSubRoundStart, smallnine_test::Record(48));
    Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000));
    Game(kSubBetPlaced, smallnine_test::BetNotice(4, 3, 100000));
    Deal();
    Game(kSubRoundResult, smallnine_test::Record(128).I64(8, -100000));
    Game(kSubRoundEnd, smallnine_test::Record(56).U8(9, 0x08).I64(16, 90000000).I64(40, 100000).U8(48, 4));
    m_peer->SendServerMessage(kMainGame, kSubFreeTime, {});

    // Hostile messages and scenes of every size and kind.
    for (std::uint16_t sub = 99; sub <= 121; ++sub)
        for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(9), std::size_t(120), std::size_t(5120)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xEE));
    for (std::uint8_t status : {0, 100, 101, 102, 7})
        for (std::size_t size : {std::size_t(0), std::size_t(128), std::size_t(240), std::size_t(5120)}) {
            m_peer->SendServerMessage(kMainFrame, 100, lobby_peer::Record(4).u8(0, status).bytes);
            m_peer->SendServerMessage(kMainFrame, 101, Bytes(size, 0xFF));
        }
    ProcessFor(300);
    EXPECT_TRUE(m_peer->ClientRunning()) << "twocard10 fell over";
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "twocard10 is still running";
    EXPECT_EQ(*code, 0u);
}

// Any program of the session may post the bank order message: a wParam
// that is not the bank dialog's own order is no address and is dropped.
TEST_F(Program, ABankOrderPostedByAnotherProgramIsDroppedUnread)
{
    Start();
    Scene(kStatusFree);
    const std::size_t seen = m_peer->Messages().size();
    for (WPARAM order : {WPARAM(1000), WPARAM(0x12345678)})
        ::PostMessage(m_peer->ClientWindow(), WM_GAME_BANK_ORDER, order, 0);
    ProcessFor(500);
    EXPECT_TRUE(m_peer->ClientRunning()) << "twocard10 fell over";
    EXPECT_FALSE(m_peer->WaitForRelay(kMainGame, kSubBankOrder, 300, seen));
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
}

// Any program of the session may post the bet message: only a bet a click
// could make goes out, on a door of the table, of a positive amount within
// the player's room; the rest reaches no server.
TEST_F(Program, ABetPostedByAnotherProgramMustBeOneAClickCouldMake)
{
    Start();
    Scene(kStatusFree);
    Game(kSubRoundStart, smallnine_test::Record(48));
    Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000));
    ProcessFor(300);
    const std::size_t seen = m_peer->Messages().size();
    const struct {
        WPARAM door;
        std::int64_t amount;
    } refused[] = {
        {0, 1000}, {255, 1000}, {2, 1000}, {5, 1000}, {0x103, 1000}, // no such door
        {1, 0}, {1, -1}, {1, -1000}, {1, INT64_MIN},                // no amount
        {1, 5000001}, {1, INT64_MAX},                               // above the player's room
        {1, 1}, {1, 999},                                           // no chip makes it
        {WPARAM(0x100000003), 1000}, {3, (std::int64_t(1) << 32) + 1000}, // only their low 32 bits bet
    };
    for (const auto& bet : refused)
        ::PostMessage(m_peer->ClientWindow(), kWmGameBet, bet.door, LPARAM(bet.amount));
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(1000));
    const auto bet = Request(kSubBetRequest, seen);
    ASSERT_TRUE(bet) << "no bet from the posted message";
    EXPECT_EQ(bet->serverData, BuildBetRequest(3, 1000));
    ProcessFor(300);
    const auto& got = m_peer->Messages();
    EXPECT_EQ(std::count_if(got.begin() + std::ptrdiff_t(seen), got.end(),
                            [](const lobby_peer::Received& r) { return r.serverMain == kMainGame; }),
              1)
        << "only the bet a click could make goes out";
    EXPECT_TRUE(m_peer->ClientRunning()) << "twocard10 fell over";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// A chip posted outside the betting time, or above what the banker's coins
// cover though within the player's own room, reaches no server. An
// application for the banker's seat, which goes out whatever the bets did,
// shows when the client has handled the bets posted before it.
TEST_F(Program, APostedBetOutsideBettingOrAboveTheBankersRoomReachesNoServer)
{
    Start();
    smallnine_test::SceneFields fields;
    fields.bankerMoney = 50000; // the banker's room; the player's is 5000000
    fields.bettingSeconds = 3;
    Scene(kStatusFree, fields);
    const std::size_t seen = m_peer->Messages().size();
    const auto apply = [&](std::size_t count) {
        ::PostMessage(m_peer->ClientWindow(), WM_GAME_BANKER_QUEUE, 1, 0);
        return WaitForGameRequests(kSubQueueRequest, count, seen);
    };
    ASSERT_TRUE(apply(1)) << "the free scene was not taken";
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(10000)); // free time
    ASSERT_TRUE(apply(2));

    Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000)); // for three seconds
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(10000));
    ASSERT_TRUE(WaitForGameRequests(kSubBetRequest, 1, seen)) << "a chip within both rooms was not sent";
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(100000));
    ASSERT_TRUE(apply(3));

    ProcessFor(4500); // the betting clock runs out
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(10000));
    ASSERT_TRUE(apply(4));
    EXPECT_EQ(GameRequestsSince(seen, kSubBetRequest), std::vector<Bytes>{BuildBetRequest(3, 10000)});
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// A player looking on bets nothing, whatever is posted while betting runs.
TEST_F(Program, APostedBetOfAPlayerLookingOnReachesNoServer)
{
    Start(nullptr, US_LOOKON);
    Scene(kStatusFree);
    Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000));
    EXPECT_TRUE(BetsSentForPosts(kWmGameBet, 3, {1000, 10000, 100000}, kSubBetRequest).empty());
    EXPECT_TRUE(m_peer->ClientRunning()) << "twocard10 fell over";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

TEST_F(Program, ChipsAndClicksOnEachDoorSendTheBetsAndTheQueueButtonsTheirRequests)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(kStatusFree);
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Ver")).empty())
        << "the game window is not on the X screen";
    ProcessFor(500);
    // The view fills the window's left 784 x 738: centre (392, 369). The
    // apply button lies at (cx + 289, cy + 161), 72 x 30; the cancel button
    // takes its place once the server lists me.
    std::size_t seen = m_peer->Messages().size();
    ClickAt(x, window, 392 + 289 + 36, 369 + 161 + 15);
    auto queue = Request(kSubQueueRequest, seen);
    ASSERT_TRUE(queue) << "no banker request from the apply button";
    EXPECT_EQ(queue->serverData, (Bytes{1, 0, 0}));
    Game(kSubBankerQueue, smallnine_test::QueueNotice(u"玩家甲", true, 5000000));
    ProcessFor(300);
    seen = m_peer->Messages().size();
    ClickAt(x, window, 392 + 289 + 36, 369 + 161 + 15);
    queue = Request(kSubQueueRequest, seen);
    ASSERT_TRUE(queue) << "no cancel from the cancel button";
    EXPECT_EQ(queue->serverData, (Bytes{0, 0, 0}));
    Game(kSubBankerQueue, smallnine_test::QueueNotice(u"玩家甲", false, 5000000));

    // Betting: the chip buttons are 48 wide from (cx - 163, cy + 172), 15
    // apart; a door is clicked inside its rectangle.
    Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000));
    ProcessFor(300);
    struct Click {
        int chip;
        int doorX, doorY;
        BYTE area;
        std::int64_t amount;
    };
    const Click clicks[] = {{1, 392 - 250, 369 - 60, 1, 10000},
                            {2, 392 + 245, 369 - 60, 3, 100000},
                            {0, 392, 369 + 90, 6, 1000}};
    for (const Click& click : clicks) {
        ClickAt(x, window, 392 - 163 + 63 * click.chip + 24, 369 + 172 + 24);
        x.Output("mousemove --window " + window + " " + std::to_string(click.doorX - 10) + " "
                 + std::to_string(click.doorY - 10));
        ProcessFor(200);
        seen = m_peer->Messages().size();
        ClickAt(x, window, click.doorX, click.doorY);
        const auto bet = Request(kSubBetRequest, seen);
        ASSERT_TRUE(bet) << "no bet request on area " << int(click.area);
        Bytes expected(16, 0);
        expected[0] = click.area;
        for (int b = 0; b < 8; ++b)
            expected[std::size_t(8 + b)] = BYTE(click.amount >> (8 * b));
        EXPECT_EQ(bet->serverData, expected) << int(click.area);
        Game(kSubBetPlaced, smallnine_test::BetNotice(2, click.area, click.amount));
    }
    // The deal and the settlement play on the screen; the program lives on.
    Game(kSubRoundStart, smallnine_test::Record(48));
    Deal();
    ProcessFor(3500);
    Game(kSubRoundEnd, smallnine_test::Record(56).U8(9, 0x22).I64(16, 90000000).I64(24, 20000).I64(40, -20000));
    ProcessFor(300);
    EXPECT_TRUE(m_peer->ClientRunning());
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// Two rounds as the demonstration's server plays them, on the screen: what
// a round leaves on the table is gone when the next betting opens.
TEST_F(Program, TheNextBettingOpensOnATableClearedOfTheLastRound)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(kStatusFree);
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Ver")).empty());
    const auto status = [&](BYTE value) { m_peer->SendServerMessage(kMainFrame, 100, Bytes{value, 0, 0, 0}); };
    const auto grab = [&] {
        ProcessFor(600);
        return xwd_picture::GrabWindow(x, window);
    };
    const auto bettingOpens = [&] {
        Game(kSubRoundStart, smallnine_test::Record(48));
        status(kStatusBetting);
        Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, 5000000));
    };
    bettingOpens();
    const QImage firstBetting = grab();
    Game(kSubBetPlaced, smallnine_test::BetNotice(2, 1, 10000));
    Game(kSubBetPlaced, smallnine_test::BetNotice(6, 3, 100000));
    const QImage firstBets = grab();
    status(kStatusDealt);
    Deal();
    ProcessFor(4000);
    const QImage dealt = grab();
    Game(kSubRoundResult, smallnine_test::Record(128).I64(8, -10000).I64(24, 10000));
    status(kStatusSettlement);
    Game(kSubRoundEnd, smallnine_test::Record(56).U8(9, 0x08).I64(16, 90010000).I64(24, -10000).I64(32, 10000)
                           .I64(40, 10000).U8(48, 1));
    const QImage settled = grab();
    status(kStatusFree);
    m_peer->SendServerMessage(kMainGame, kSubFreeTime, {});
    ProcessFor(600);
    bettingOpens();
    const QImage secondBetting = grab();
    ASSERT_FALSE(firstBetting.isNull());
    ASSERT_FALSE(secondBetting.isNull());
    // The banker's, the left and the right hands' places, the panel under
    // the banker's hand and the chips: as the first betting showed them.
    const struct {
        const char* what;
        QRect place;
    } places[] = {
        {"the banker's hand", QRect(380, 20, 100, 100)},  {"the left hand", QRect(25, 238, 95, 100)},
        {"the right hand", QRect(665, 238, 95, 100)},     {"the panel", QRect(262, 132, 262, 56)},
        {"the chips", QRect(222, 538, 370, 58)},
    };
    for (const auto& [what, place] : places) {
        EXPECT_GT(Differing(firstBetting, dealt, place), place.width() * place.height() / 5)
            << what << " did not change when the round was dealt";
        EXPECT_LT(Differing(firstBetting, secondBetting, place), place.width() * place.height() / 50)
            << what << " still shows the last round";
    }
    // During the settlement no chip can be chosen: every one is grey. The
    // chip buttons are 48 wide from (cx - 163, cy + 172), 15 apart.
    for (int chip = 0; chip < 5; ++chip) {
        const QPoint centre(392 - 163 + 63 * chip + 24, 369 + 172 + 24);
        if (chip != 2 && chip != 4) // the black chip has no colour; 500万 is above the room
            EXPECT_GT(ColourfulPixels(firstBets, centre, 20), 200) << "chip " << chip << " while betting";
        EXPECT_LT(ColourfulPixels(settled, centre, 20), 20) << "chip " << chip << " in colour at the settlement";
    }
    EXPECT_TRUE(m_peer->ClientRunning());
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

TEST_F(Program, ANamedQueueButtonAppliesInItsQueue)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    smallnine_test::SceneFields fields;
    fields.queueMode = 1;
    Scene(kStatusFree, fields);
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Ver")).empty());
    ProcessFor(500);
    // Queue 3's button at (cx - 45, cy + 140).
    const std::size_t seen = m_peer->Messages().size();
    ClickAt(x, window, 392 - 45 + 36, 369 + 140 + 15);
    const auto queue = Request(kSubQueueRequest, seen);
    ASSERT_TRUE(queue) << "no request from the queue button";
    EXPECT_EQ(queue->serverData, (Bytes{1, 3, 0}));
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

// Every line xdotool prints for the arguments.
QStringList XdotoolLines(const XServer& x, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(x.ProgramEnvironment());
    tool.start(x.Xdotool(), arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(Program, AnInGameDepositByRealClicksSendsTheBankOrder)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    // Where the bank dialog's controls lie, from the same dialog made here.
    CGameBankDlg probe(nullptr, 10034, u"smallnine10");
    probe.m_withoutCloseButton = true;
    ASSERT_TRUE(probe.Create(nullptr));
    auto centreOf = [&](int id) {
        CRect rect;
        probe.GetDlgItem(id)->GetWindowRect(&rect);
        probe.ScreenToClient(&rect);
        return CPoint(rect.left + 6, rect.top + rect.Height() / 2);
    };
    const CPoint radio = centreOf(IDC_BANK_DEPOSIT), amount = centreOf(IDC_BANK_AMOUNT), ok = centreOf(IDC_DLG_OK);
    probe.DestroyWindow();

    Start(&x);
    Scene(kStatusFree);
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Ver")).empty());
    ProcessFor(500);
    // The bank button at (cx + 212, cy + 161), 72 x 30.
    ClickAt(x, window, 392 + 212 + 36, 369 + 161 + 15);
    QString bank;
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] {
        for (const QString& line : XdotoolLines(x, {"search", "--onlyvisible", "--name", ".*"}))
            if (line.toStdString() != window)
                bank = line;
        return !bank.isEmpty();
    }, 5000)) << "no bank dialog on the screen";
    const std::string dialog = bank.toStdString();
    ClickAt(x, dialog, radio.x, radio.y);
    ClickAt(x, dialog, amount.x + 20, amount.y);
    // Keys go to the focused edit as real input.
    x.Output("key ctrl+a BackSpace");
    x.Output("type 20000");
    ProcessFor(300);
    const std::size_t seen = m_peer->Messages().size();
    ClickAt(x, dialog, ok.x, ok.y);
    const auto order = Request(kSubBankOrder, seen);
    ASSERT_TRUE(order) << "no bank order from the dialog's clicks";
    ASSERT_EQ(order->serverData.size(), 88u);
    const Bytes& o = order->serverData;
    EXPECT_EQ(o[0] | o[1] << 8 | o[2] << 16 | o[3] << 24, 7001);
    EXPECT_EQ(o[70], 1) << "a deposit";
    std::int64_t value = 0;
    for (int b = 7; b >= 0; --b)
        value = (value << 8) | o[std::size_t(72 + b)];
    EXPECT_EQ(value, 20000);
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

} // namespace
