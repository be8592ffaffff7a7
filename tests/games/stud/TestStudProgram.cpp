// The real client program studpoker, started the way the room starts it,
// against the lobby's end of the channel. On an X server of the test's own
// (Xvfb) a whole game of four players is played with real mouse input: the
// start button, the deal, a raise, a follow and a show hand by clicks on
// the operation buttons, the other chairs' bets and a fold from the
// server, the end of the game with its display, after which start comes
// back. Every request is checked as the bytes the game server gets. Without
// X, the program still lives through hostile records of every size and
// ends when the lobby says so.
#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"

#include <cstdlib>
#include <string>

#include "ChannelProtocol.h"
#include "GameProgramTest.h"
#include "LobbyChannelPeer.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "StudRecordBytes.h"
#include "StudRecords.h"
#include "WindowTesting.h"

using namespace lobby_peer;

namespace {

constexpr char16_t kClient[] = u"studpoker";
constexpr std::uint32_t kMeId = 8003;
constexpr std::uint16_t kMeChair = 2;

// The view fills the window's left 784 x 738: centre (392, 369). Start
// lies at (c + 10, d + 156), 90 x 34; the operation buttons, 110 x 34, at
// the layout file's x offsets (110 and 230) on the rows d + 218, d + 256
// and d + 294.
constexpr int kCx = 392;
constexpr int kCy = 369;
struct Spot {
    int x;
    int y;
};
constexpr Spot kStart{kCx + 10 + 45, kCy + 156 + 17};
constexpr Spot kFollow{kCx + 110 + 55, kCy + 218 + 17};
constexpr Spot kShowHand{kCx + 230 + 55, kCy + 218 + 17};
constexpr Spot kRaiseByOne{kCx + 110 + 55, kCy + 294 + 17};

// The stud records with the values of this game.
studbytes::Bytes RoundStart()
{
    studbytes::Bytes b = studbytes::roundStart();
    studbytes::put(b, 4, kMeChair, 2);   // the player acts first
    studbytes::put(b, 8, 10000, 8);      // max score
    studbytes::put(b, 16, 0, 8);         // follow
    studbytes::put(b, 24, 100, 8);       // cell
    studbytes::put(b, 40, 10000, 8);     // turn maximum
    return b;
}

Bytes Of(const studbytes::Bytes& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

class Program : public GameProgramTest {
protected:
    void Start(const XServer* x = nullptr)
    {
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 4;
        m_peer->serverInfo.kindId = 10001;
        m_peer->serverInfo.kindName = u"梭哈";
        const char16_t* names[4] = {u"东家", u"南家", u"玩家丙", u"北家"};
        m_peer->tableUsers.clear();
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            User user;
            user.userId = 8001 + chair;
            user.chair = chair;
            user.status = 6;
            user.gameCoins = 100000;
            user.nickname = names[chair];
            m_peer->tableUsers.push_back(user);
        }
        Launch(kClient, x);
    }
    void Scene(std::uint8_t status, const studbytes::Bytes& record)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, Of(record));
    }
    void Game(std::uint16_t sub, const studbytes::Bytes& record) { m_peer->SendServerMessage(kMainGame, sub, Of(record)); }
    // A click at a point of the window, as the player makes it; the request
    // it should send is awaited from this point on.
    void Click(const XServer& x, Spot spot)
    {
        m_seen = m_peer->Messages().size();
        x.Output("mousemove --window " + m_window + " " + std::to_string(spot.x) + " " + std::to_string(spot.y)
                 + " sleep 0.2 click 1");
    }
    std::optional<Received> Request(std::uint16_t main, std::uint16_t sub, int milliseconds = 8000)
    {
        return m_peer->WaitForRelay(main, sub, milliseconds, m_seen);
    }
    // Clicks the spot until the request it sends arrives: a button shows
    // only once the cards in flight have landed, which takes longer on a
    // busy machine. A click on a hidden button sends nothing.
    std::optional<Received> ClickFor(const XServer& x, Spot spot, std::uint16_t main, std::uint16_t sub)
    {
        const std::size_t from = m_peer->Messages().size();
        for (int attempt = 0; attempt < 6; ++attempt) {
            Click(x, spot);
            m_seen = from;
            if (auto request = Request(main, sub, 1500))
                return request;
        }
        return std::nullopt;
    }
    static Bytes Bet(std::int64_t amount) { return Record(8).i64(0, amount).bytes; }

    std::string m_window;
    std::size_t m_seen = 0;
};

TEST_F(Program, LivesThroughHostileRecordsAndEndsWhenTold)
{
    Start();
    Scene(stud::kStatusFree, studbytes::freeScene(100));
    Game(stud::kSubRoundStart, RoundStart());
    // Records of every sub command at wrong sizes and with hostile chairs,
    // counts and cards, then scenes of every status and size.
    for (std::uint16_t sub = 99; sub <= 108; ++sub)
        for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(47), std::size_t(57), std::size_t(5120)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xEE));
    for (std::uint16_t sub = 100; sub <= 107; ++sub)
        for (std::size_t size : {std::size_t(4), std::size_t(16), std::size_t(32), std::size_t(40), std::size_t(48),
                                 std::size_t(56)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xFF));
    for (std::uint8_t status : {0, 100, 101, 7})
        for (std::size_t size : {std::size_t(0), std::size_t(15), std::size_t(136), std::size_t(137)}) {
            m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
            m_peer->SendServerMessage(kMainFrame, 101, Bytes(size, 0xFF));
        }
    ProcessFor(500);
    EXPECT_TRUE(m_peer->ClientRunning()) << "studpoker fell over";
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "studpoker is still running";
    EXPECT_EQ(*code, 0u);
}

TEST_F(Program, AWholeGameOfFourPlayersByClicks)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(stud::kStatusFree, studbytes::freeScene(100));
    ASSERT_FALSE((m_window = WindowOnScreen(x, "梭哈游戏")).empty())
        << "the game window is not on the X screen";
    ProcessFor(500);

    // Start: the ready message, with no data.
    auto ready = ClickFor(x, kStart, kMainFrame, 2);
    ASSERT_TRUE(ready) << "no ready from the start button";
    EXPECT_TRUE(ready->serverData.empty());

    // The deal: two cards for each of the four chairs fly; then the player,
    // first to act, raises by one cell: 100 on top of no follow.
    Game(stud::kSubRoundStart, RoundStart());
    ProcessFor(1500);
    auto raise = ClickFor(x, kRaiseByOne, kMainGame, stud::kSubBetRequest);
    ASSERT_TRUE(raise) << "no bet from the raise button";
    EXPECT_EQ(raise->serverData, Bet(100));

    // The others answer; the top chair folds. A new card for the three left.
    Game(stud::kSubBetNotice, studbytes::betNotice(2, 3, 100, 100));
    Game(stud::kSubBetNotice, studbytes::betNotice(3, 0, 100, 100));
    Game(stud::kSubFoldNotice, studbytes::foldNotice(0, 10000));
    Game(stud::kSubBetNotice, studbytes::betNotice(1, 2, 100, 100));
    Game(stud::kSubDealNotice, studbytes::dealNotice(1, 1, kMeChair, 10000));
    ProcessFor(800);

    // The second betting round: nothing to follow yet, so follow sends 0.
    auto follow = ClickFor(x, kFollow, kMainGame, stud::kSubBetRequest);
    ASSERT_TRUE(follow) << "no bet from the follow button";
    EXPECT_EQ(follow->serverData, Bet(0));

    // Chair 3 raises, chair 1 follows; on his second turn of the round the
    // player goes all in: his limit (the turn maximum, 10000) less the 200
    // he put in before.
    Game(stud::kSubBetNotice, studbytes::betNotice(2, 3, 0, 0));
    Game(stud::kSubBetNotice, studbytes::betNotice(3, 1, 200, 200));
    Game(stud::kSubBetNotice, studbytes::betNotice(1, 2, 200, 200));
    ProcessFor(300);
    auto allIn = ClickFor(x, kShowHand, kMainGame, stud::kSubBetRequest);
    ASSERT_TRUE(allIn) << "no bet from the show-hand button";
    EXPECT_EQ(allIn->serverData, Bet(9800));

    // The others follow all in; the last two cards come and the game ends
    // during their flight: the end display waits for the deal.
    Game(stud::kSubBetNotice, studbytes::betNotice(2, 3, 9800, 9800));
    Game(stud::kSubBetNotice, studbytes::betNotice(3, 1, 9800, 9800));
    Game(stud::kSubBetNotice, studbytes::betNotice(1, stud::kNoChair, 9800, 9800));
    Game(stud::kSubDealNotice, studbytes::dealNotice(2, 1, stud::kNoChair, 10000));
    Game(stud::kSubRoundEnd, studbytes::roundEnd(-100, -10000, 20100, -10000));
    ProcessFor(1500);
    EXPECT_TRUE(m_peer->ClientRunning());

    // Three seconds after the end start comes back, and it starts again.
    ProcessFor(1000);
    ready = ClickFor(x, kStart, kMainFrame, 2);
    ASSERT_TRUE(ready) << "start did not come back after the end display";
    EXPECT_TRUE(ready->serverData.empty());
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}

} // namespace
