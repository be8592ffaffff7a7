// The real client program pellucine10, started the way the room starts it,
// against the lobby's end of the channel: it links from its command line,
// asks for its scene, plays whole games, lives through hostile messages of
// every kind and ends when the lobby says so. On an X server of the test's
// own (Xvfb), a chip is chosen, areas are clicked, all-in is pressed and the
// right button released over the table with real mouse input, and each
// request arrives with its exact bytes; the result then runs to its end,
// seen on the screen.
#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QProcess>
#include <QStandardPaths>

#include "ChannelProtocol.h"
#include "GameProgramTest.h"
#include "LobbyChannelPeer.h"
#include "Protocol.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "UserData.h"
#include "WindowApi.h"
#include "WindowRecords.h"
#include "WindowTesting.h"

using namespace lobby_peer;
using namespace gems_test;

namespace {

constexpr char16_t kClient[] = u"pellucine10";
constexpr std::uint16_t kMeChair = 2;

std::uint32_t BigEndian(const QByteArray& bytes, int at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// The window's pixels as the X server shows them, through xwd: a 24-bit
// true-colour picture of 32 bits per pixel, read from its dump format. A
// null picture when xwd is missing or gives another format.
QImage GrabWindow(const XServer& x, const std::string& window)
{
    const QString xwd = QStandardPaths::findExecutable(QStringLiteral("xwd"));
    if (xwd.isEmpty())
        return {};
    QProcess tool;
    tool.start(xwd, {QStringLiteral("-silent"), QStringLiteral("-display"), x.Display(), QStringLiteral("-id"),
                     QString::fromStdString(window)});
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    const QByteArray dump = tool.readAllStandardOutput();
    if (dump.size() < 100)
        return {};
    const std::uint32_t headerSize = BigEndian(dump, 0), width = BigEndian(dump, 16), height = BigEndian(dump, 20);
    const std::uint32_t byteOrder = BigEndian(dump, 28), bitsPerPixel = BigEndian(dump, 44);
    const std::uint32_t bytesPerLine = BigEndian(dump, 48), colours = BigEndian(dump, 76);
    const std::uint64_t pixelsAt = std::uint64_t(headerSize) + 12ull * colours;
    if (bitsPerPixel != 32 || byteOrder != 0 || width == 0 || width > 4096 || height > 4096 ||
        pixelsAt + std::uint64_t(bytesPerLine) * height > std::uint64_t(dump.size()))
        return {};
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    for (std::uint32_t row = 0; row < height; ++row)
        std::memcpy(picture.scanLine(int(row)), dump.constData() + pixelsAt + std::uint64_t(row) * bytesPerLine,
                    std::size_t(width) * 4);
    return picture;
}

class Program : public GameProgramTest {
protected:
    void Start(const XServer* x = nullptr, std::uint8_t myStatus = 2)
    {
        m_peer->serverInfo.userId = 7001;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 100;
        m_peer->serverInfo.kindId = 10012;
        User me;
        me.userId = 7001;
        me.chair = kMeChair;
        me.gameCoins = 5000000;
        me.status = myStatus;
        me.nickname = u"玩家甲";
        m_peer->tableUsers = {me};
        Launch(kClient, x);
    }
    void Scene(std::uint8_t status, const Bytes& bytes)
    {
        m_peer->SendServerMessage(kMainFrame, 100, {status, 0, 0, 0});
        m_peer->SendServerMessage(kMainFrame, 101, bytes);
    }
    std::optional<Received> NextBet(int milliseconds = 10000)
    {
        auto bet = m_peer->WaitForRelay(kMainGame, 1, milliseconds, m_seen);
        m_seen = m_peer->Messages().size();
        return bet;
    }

    // The client on the X server with its free scene, betting opened: the
    // id of its window there.
    void OpenBettingOnScreen(const XServer& x, const RoundFigures& figures, std::string& window)
    {
        Start(&x);
        Scene(gems::kStatusFree, FreeSceneBytes(figures));
        m_peer->SendServerMessage(kMainGame, gems::kSubBettingOpen, BettingOpenBytes(figures));
        ASSERT_FALSE((window = WindowOnScreen(x, "Pellucine")).empty())
            << "the game window is not on the X screen";
        window = window.substr(0, window.find('\n'));
    }

    std::size_t m_seen = 0;
};

TEST_F(Program, PlaysAGameAndEndsWhenTold)
{
    Start();
    RoundFigures figures;
    Scene(gems::kStatusFree, FreeSceneBytes(figures));
    m_peer->SendServerMessage(kMainGame, gems::kSubBettingOpen, BettingOpenBytes(figures));
    ResultFigures result;
    result.winnerChair = kMeChair;
    m_peer->SendServerMessage(kMainGame, gems::kSubRoundResult, ResultBytes(result));
    m_peer->SendServerMessage(kMainGame, gems::kSubRoundEnd, RoundEndBytes(2000, 2000));

    // Hostile messages and scenes of every size and kind.
    for (std::uint16_t sub = 99; sub <= 110; ++sub)
        for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(215), std::size_t(5120)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xEE));
    for (std::uint8_t status : {0, 100, 101, 102, 7})
        for (std::size_t size : {std::size_t(0), std::size_t(287), std::size_t(296), std::size_t(5120)}) {
            m_peer->SendServerMessage(kMainFrame, 100, {status, 0, 0, 0});
            m_peer->SendServerMessage(kMainFrame, 101, Bytes(size, 0xFF));
        }
    ProcessFor(300);
    EXPECT_TRUE(m_peer->ClientRunning()) << "pellucine10 fell over";
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "pellucine10 is still running";
    EXPECT_EQ(*code, 0u);
}

// Any program of the session may post the bet message: its amount is a
// number in lParam, taken whole, never an address to read, and only a bet
// the table's clicks could ask for goes out; the rest reaches no server.
TEST_F(Program, ABetPostedByAnotherProgramMustBeOneAClickCouldMake)
{
    Start();
    RoundFigures figures; // area limit 20000; the player holds 5000000
    Scene(gems::kStatusFree, FreeSceneBytes(figures));
    m_peer->SendServerMessage(kMainGame, gems::kSubBettingOpen, BettingOpenBytes(figures));
    ProcessFor(300);
    m_seen = m_peer->Messages().size();
    constexpr UINT kWmGameBet = 0x0400 + 200;
    const struct {
        WPARAM area;
        std::int64_t amount;
    } refused[] = {
        {8, 1000}, {10, 1000}, {12, 1000}, {255, 1000}, {0x103, 1000}, // no such area
        {11, 11}, {0x10B, 10},                                        // no withdrawal either
        {3, 0}, {3, -1}, {3, -1000}, {3, INT64_MIN},                  // nothing to take back
        {3, 20001}, {3, INT64_MAX},                                  // above the area limit
        {5, (std::int64_t(1) << 32) + 1000},                         // whole; cut to 32 bits it would be 1000
        {3, 1}, {3, 999},                                            // no chip makes it
    };
    for (const auto& bet : refused)
        ::PostMessage(m_peer->ClientWindow(), kWmGameBet, bet.area, LPARAM(bet.amount));
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(1000));
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, gems::kWithdrawArea, LPARAM(gems::kWithdrawAmount));
    const std::size_t seen = m_seen;
    ASSERT_TRUE(m_peer->WaitForRelay(kMainGame, gems::kSubBetRequest, 10000, seen)) << "no bet from the posted messages";
    ProcessFor(500);
    std::vector<Bytes> sent;
    const auto& got = m_peer->Messages();
    for (auto r = got.begin() + std::ptrdiff_t(seen); r != got.end(); ++r)
        if (r->serverMain == kMainGame)
            sent.push_back(r->serverData);
    EXPECT_EQ(sent, (std::vector<Bytes>{gems::BuildBetRequest(3, 1000),
                                        gems::BuildBetRequest(gems::kWithdrawArea, gems::kWithdrawAmount)}))
        << "only the bets a click could make go out";
    EXPECT_TRUE(m_peer->ClientRunning()) << "pellucine10 fell over";
}

// Once the betting clock has run out a posted chip reaches no server,
// though the game is still betting. The withdrawal, which goes out while the
// game bets whatever the bets did, shows when the client has handled the
// bets posted before it.
TEST_F(Program, APostedBetAfterTheBettingClockReachesNoServer)
{
    constexpr UINT kWmGameBet = 0x0400 + 200;
    Start();
    RoundFigures figures;
    figures.betSeconds = 3;
    Scene(gems::kStatusFree, FreeSceneBytes(figures));
    m_peer->SendServerMessage(kMainGame, gems::kSubBettingOpen, BettingOpenBytes(figures));
    m_seen = m_peer->Messages().size();
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(1000));
    ASSERT_TRUE(WaitForGameRequests(gems::kSubBetRequest, 1, m_seen)) << "a chip during betting was not sent";
    ProcessFor(4500); // the betting clock runs out
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, LPARAM(1000));
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, gems::kWithdrawArea, LPARAM(gems::kWithdrawAmount));
    ASSERT_TRUE(WaitForGameRequests(gems::kSubBetRequest, 2, m_seen));
    EXPECT_EQ(GameRequestsSince(m_seen, gems::kSubBetRequest),
              (std::vector<Bytes>{gems::BuildBetRequest(3, 1000),
                                  gems::BuildBetRequest(gems::kWithdrawArea, gems::kWithdrawAmount)}));
    EXPECT_TRUE(m_peer->ClientRunning()) << "pellucine10 fell over";
}

// A player who arrives while betting runs waits for the next game: the
// chips posted meanwhile reach no server.
TEST_F(Program, APostedBetOnArrivalMidGameReachesNoServer)
{
    constexpr UINT kWmGameBet = 0x0400 + 200;
    Start();
    Scene(gems::kStatusBetting, BettingSceneBytes(RoundFigures{}, 15));
    m_seen = m_peer->Messages().size();
    for (LPARAM chip : {10, 100, 1000})
        ::PostMessage(m_peer->ClientWindow(), kWmGameBet, 3, chip);
    ::PostMessage(m_peer->ClientWindow(), kWmGameBet, gems::kWithdrawArea, LPARAM(gems::kWithdrawAmount));
    ASSERT_TRUE(WaitForGameRequests(gems::kSubBetRequest, 1, m_seen)) << "the withdrawal was not sent";
    EXPECT_EQ(GameRequestsSince(m_seen, gems::kSubBetRequest),
              std::vector<Bytes>{gems::BuildBetRequest(gems::kWithdrawArea, gems::kWithdrawAmount)});
    EXPECT_TRUE(m_peer->ClientRunning()) << "pellucine10 fell over";
}

// A player looking on bets nothing, whatever is posted while betting runs.
TEST_F(Program, APostedBetOfAPlayerLookingOnReachesNoServer)
{
    constexpr UINT kWmGameBet = 0x0400 + 200;
    Start(nullptr, US_LOOKON);
    RoundFigures figures;
    Scene(gems::kStatusFree, FreeSceneBytes(figures));
    m_peer->SendServerMessage(kMainGame, gems::kSubBettingOpen, BettingOpenBytes(figures));
    EXPECT_TRUE(BetsSentForPosts(kWmGameBet, 3, {10, 100, 1000}, gems::kSubBetRequest).empty());
    EXPECT_TRUE(m_peer->ClientRunning()) << "pellucine10 fell over";
}

TEST_F(Program, RealClicksBetAndTheResultRunsOnScreen)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    RoundFigures figures;
    std::string window;
    ASSERT_NO_FATAL_FAILURE(OpenBettingOnScreen(x, figures, window));
    // The view fills the window's left 1024 x 738: centre (512, 369). Chip
    // 2 (500) lies at (cx - 481, cy - 67), 52 pixels square; area k from
    // (cx + 278 - 90k, cy + 232), 84 x 118; all-in at (cx - 491, cy + 305),
    // 72 x 30.
    auto click = [&](int px, int py, int button = 1) {
        x.Output("mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) +
                 " sleep 0.3 click " + std::to_string(button));
        ProcessFor(300);
    };
    m_seen = m_peer->Messages().size();
    click(31 + 26, 302 + 26);
    click(790 + 42, 601 + 59); // area 0
    auto bet = NextBet();
    ASSERT_TRUE(bet) << "no bet request from the clicks";
    EXPECT_EQ(bet->serverData, gems::BuildBetRequest(0, 500));
    click(790 - 4 * 90 + 42, 601 + 59); // area 4
    bet = NextBet();
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->serverData, gems::BuildBetRequest(4, 500));
    m_peer->SendServerMessage(kMainGame, gems::kSubBetPlaced, BetNoticeBytes(kMeChair, 1000, {500, 0, 0, 0, 500, 0, 0, 0}));

    // All-in, then area 0 is topped up to the area limit.
    click(21 + 36, 674 + 15);
    click(790 + 42, 601 + 59);
    bet = NextBet();
    ASSERT_TRUE(bet) << "no top-up from all-in";
    EXPECT_EQ(bet->serverData, gems::BuildBetRequest(0, figures.areaLimit - 500));

    // The right button over the table withdraws every bet.
    click(512, 500, 3);
    bet = NextBet();
    ASSERT_TRUE(bet) << "no withdrawal from the right button";
    EXPECT_EQ(bet->serverData, gems::BuildBetRequest(gems::kWithdrawArea, gems::kWithdrawAmount));

    // The result runs on the screen: the lamp at index 0 of the ring is lit
    // (the light passes it and comes to rest on it), and all is dark again
    // at the end.
    const std::string geometry = x.Output("getwindowgeometry " + window);
    const QRect lamp0(512 - 373 + 20, 369 - 337 + 15, 40, 30);
    const QImage before = GrabWindow(x, window);
    ASSERT_FALSE(before.isNull()) << geometry;
    ResultFigures result;
    result.winnerChair = kMeChair;
    m_peer->SendServerMessage(kMainGame, gems::kSubRoundResult, ResultBytes(result));
    bool lit = false;
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            const QImage now = GrabWindow(x, window);
            if (now.isNull())
                return false;
            int changed = 0;
            for (int py = lamp0.top(); py <= lamp0.bottom(); ++py)
                for (int px = lamp0.left(); px <= lamp0.right(); ++px)
                    changed += now.pixel(px, py) != before.pixel(px, py);
            lit = lit || changed > 600;
            return lit;
        },
        15000))
        << "the light never showed on lamp 0";
    // The animation's end takes the shade away: the table inside the ring
    // looks as before the result, and the lamp the light won on stays lit.
    const QRect inside(512 - 260, 369 - 120, 520, 240);
    auto unchanged = [&](const QImage& now, const QRect& box) {
        for (int py = box.top(); py <= box.bottom(); ++py)
            for (int px = box.left(); px <= box.right(); ++px)
                if (now.pixel(px, py) != before.pixel(px, py))
                    return false;
        return true;
    };
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            const QImage now = GrabWindow(x, window);
            return !now.isNull() && !unchanged(now, lamp0) && unchanged(now, inside);
        },
        20000))
        << "the result animation did not end on the screen with its lamp marked";
    m_peer->SendServerMessage(kMainGame, gems::kSubRoundEnd, RoundEndBytes(2000, 2000));
    // The leave button, at (cx + 369, cy + 298), 100 x 40, closes the game.
    click(369 + 512 + 50, 298 + 369 + 20);
    const auto code = m_peer->WaitForExit(10000);
    ASSERT_TRUE(code) << "the leave button did not end pellucine10";
    EXPECT_EQ(*code, 0u);
}

// The table as a player reads it: the 10 chip, which has no button, keeps
// its place in the chip column when another chip is chosen, and a result
// shows what decides it: the light rests on a lamp whose gem still shows
// through the light, and the area of that gem is framed.
TEST_F(Program, TheChipColumnStaysAndTheRestingLightShowsItsGemAndArea)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    RoundFigures figures;
    std::string window;
    ASSERT_NO_FATAL_FAILURE(OpenBettingOnScreen(x, figures, window));
    ProcessFor(500);

    // Chip 1 (100) at (cx - 481, cy - 125), 52 square; chip 0's place above
    // it at (cx - 481, cy - 183) shows the 10 chip's face from the skin.
    x.Output("mousemove --window " + window + " 57 270 sleep 0.3 click 1");
    ProcessFor(600);
    const QImage chosen = GrabWindow(x, window);
    ASSERT_FALSE(chosen.isNull());
    const QImage strip(QStringLiteral("Skin/pellucine10/BT_JETTON_1.bmp"));
    ASSERT_FALSE(strip.isNull());
    int facePixels = 0, shown = 0;
    for (int py = 0; py < strip.height(); ++py)
        for (int px = 0; px < strip.height(); ++px) {
            const QRgb face = strip.pixel(px, py);
            if ((face & 0xFFFFFF) == 0xFF00FF)
                continue;
            ++facePixels;
            const QRgb on = chosen.pixel(512 - 481 + px, 369 - 183 + py);
            shown += std::abs(qRed(on) - qRed(face)) < 24 && std::abs(qGreen(on) - qGreen(face)) < 24
                     && std::abs(qBlue(on) - qBlue(face)) < 24;
        }
    EXPECT_GT(shown, facePixels * 7 / 10) << "the 10 chip left the column";

    // The light of lamp number 5 rests on lamp 4 of order A, the left
    // side's fifth, at (cx - 373, cy - 61), 88 x 66: the gem of area 4.
    // Area 4's button lies at (cx + 278 - 360, cy + 232), 84 x 118.
    const QImage before = GrabWindow(x, window);
    ResultFigures result;
    result.winArea = 4;
    result.lightLamp = 5;
    m_peer->SendServerMessage(kMainGame, gems::kSubRoundResult, ResultBytes(result));
    const QRect rim(512 - 373 + 4, 369 - 61 + 4, 80, 4);
    const QRect gem(512 - 373 + 44 - 10, 369 - 61 + 33 - 10, 20, 20);
    const QRect frameEdge(512 + 278 - 360 - 2, 369 + 232 - 2, 88, 2);
    auto difference = [&](const QImage& now, const QRect& box) {
        long total = 0;
        for (int py = box.top(); py <= box.bottom(); ++py)
            for (int px = box.left(); px <= box.right(); ++px) {
                const QRgb a = now.pixel(px, py), b = before.pixel(px, py);
                total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        return double(total) / (3.0 * box.width() * box.height());
    };
    QImage resting;
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            const QImage now = GrabWindow(x, window);
            if (!now.isNull() && difference(now, rim) > 60 && difference(now, frameEdge) > 30)
                resting = now;
            return !resting.isNull();
        },
        15000))
        << "the light never rested on lamp 4 with area 4 framed";
    EXPECT_LT(difference(resting, gem), 70) << "the lit lamp hides its gem";
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

} // namespace
