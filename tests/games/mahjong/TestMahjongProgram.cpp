// The real client program duotiles12, started the way the room starts it,
// against the lobby's end of the channel: it links from its command line,
// asks for its scene, plays the round the server sends, lives through
// hostile messages and scenes of every kind, and ends when the lobby says
// so. On an X server of the test's own (Xvfb), a hand tile is clicked and a
// pong row of the action panel taken with real mouse input, and the
// requests arrive with their exact bytes.
#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"

#include <cstdlib>
#include <string>

#include "ChannelProtocol.h"
#include "GameProgramTest.h"
#include "LobbyChannelPeer.h"
#include "Protocol.h"
#include "RecordBytes.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace lobby_peer;
using mahjong_test::RecordBytes;

namespace {

constexpr char16_t kClient[] = u"duotiles12";
const std::vector<BYTE> kDealt = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x31, 0x31, 0x33, 0x34};

class Program : public GameProgramTest {
protected:
    void Start(const XServer* x = nullptr)
    {
        m_peer->serverInfo.userId = 8001;
        m_peer->serverInfo.chair = 1;
        m_peer->serverInfo.chairCount = 2;
        m_peer->serverInfo.kindId = 10021;
        User me;
        me.userId = 8001;
        me.chair = 1;
        me.gameCoins = 50000;
        me.nickname = u"玩家甲";
        User other;
        other.userId = 8002;
        other.chair = 0;
        other.gameCoins = 70000;
        other.nickname = u"对手乙";
        m_peer->tableUsers = {other, me};
        Launch(kClient, x);
    }
    void Scene(std::uint8_t status, const Bytes& record)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, record);
    }
    void Game(std::uint16_t sub, const RecordBytes& record) { m_peer->SendServerMessage(kMainGame, sub, record.bytes()); }
    void Ask(UINT message, WPARAM wParam, LPARAM lParam) { ::PostMessage(m_peer->ClientWindow(), message, wParam, lParam); }

};

} // namespace

TEST_F(Program, PlaysARoundLivesThroughHostileInputAndEndsWhenTold)
{
    Start();
    Scene(mahjong::kStatusFree, RecordBytes(8, 0).u16(4, 0).bytes());
    std::size_t seen = m_peer->Messages().size();
    Ask(0x0400 + 100, 0, 0); // the start button's message
    ASSERT_TRUE(m_peer->WaitForRelay(kMainFrame, 2, 5000, seen)) << "no ready report";

    Game(mahjong::kSubRoundStart, mahjong_test::RoundStartRecord(0, 0, kDealt, 100));
    Game(mahjong::kSubDiscard, mahjong_test::DiscardRecord(0, 0x31));
    Game(mahjong::kSubActionOffer, mahjong_test::OfferRecord(mahjong::ActionPeng, 0x31));
    seen = m_peer->Messages().size();
    Ask(0x0400 + 301, mahjong::ActionPeng, 0x31); // the pong row's message
    auto claim = m_peer->WaitForRelay(kMainGame, 3, 5000, seen);
    ASSERT_TRUE(claim) << "no claim";
    EXPECT_EQ(claim->serverData, (Bytes {0x08, 0x31}));
    Game(mahjong::kSubActionResult, mahjong_test::ResultRecord(1, 0, mahjong::ActionPeng, 0x31));
    seen = m_peer->Messages().size();
    Ask(0x0400 + 101, 0x34, 0x34); // a click on the hand's 0x34
    auto discard = m_peer->WaitForRelay(kMainGame, 1, 5000, seen);
    ASSERT_TRUE(discard) << "no discard";
    EXPECT_EQ(discard->serverData, (Bytes {0x34}));

    // Hostile messages and scenes of every size and kind.
    for (std::uint16_t sub = 99; sub <= 111; ++sub)
        for (std::size_t size : {std::size_t(0), std::size_t(4), std::size_t(38), std::size_t(212), std::size_t(728),
                                 std::size_t(5120)})
            m_peer->SendServerMessage(kMainGame, sub, Bytes(size, 0xEE));
    for (std::uint8_t status : {0, 101, 7})
        for (std::size_t size : {std::size_t(0), std::size_t(8), std::size_t(212), std::size_t(5120)}) {
            m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
            m_peer->SendServerMessage(kMainFrame, 101, Bytes(size, 0xFF));
        }
    ProcessFor(300);
    EXPECT_TRUE(m_peer->ClientRunning()) << "duotiles12 fell over";
    EXPECT_EQ(m_peer->Malformed(), 0);

    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "duotiles12 is still running";
    EXPECT_EQ(*code, 0u);
}

TEST_F(Program, RealClicksDiscardAndClaim)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    Start(&x);
    Scene(mahjong::kStatusFree, RecordBytes(8, 0).u16(4, 0).bytes());
    // The player is the banker: 14 tiles, the 14th (0x35) apart at the right.
    std::vector<BYTE> dealt = kDealt;
    dealt.push_back(0x35);
    Game(mahjong::kSubRoundStart, mahjong_test::RoundStartRecord(1, 1, dealt, 100));
    std::string window;
    ASSERT_FALSE((window = WindowOnScreen(x, "Quemora")).empty())
        << "the game window is not on the X screen";
    // The view is 784 x 738 at the window's left, with a border of 12 above
    // and below: the hand is anchored at (cx + 40, H - 49) centred and
    // bottom-aligned, 610 x 74: its left is 127 and its top 615; the drawn
    // tile's slot starts at 127 + 567.
    std::size_t seen = m_peer->Messages().size();
    x.Output("mousemove --window " + window + " 700 660 sleep 0.3 click 1");
    auto discard = m_peer->WaitForRelay(kMainGame, 1, 10000, seen);
    ASSERT_TRUE(discard) << "no discard from the click";
    EXPECT_EQ(discard->serverData, (Bytes {0x35}));

    // The opponent's 0x31: the pong row of the panel. The panel's bottom
    // right is at (cx + 298, H - 12 - 120) = (690, 606); with one row it is
    // 101 high, so the row lies from y 505 + 5 to 505 + 60.
    Game(mahjong::kSubDraw, mahjong_test::DrawRecord(0x09, 0, 0));
    Game(mahjong::kSubDiscard, mahjong_test::DiscardRecord(0, 0x31));
    Game(mahjong::kSubActionOffer, mahjong_test::OfferRecord(mahjong::ActionPeng, 0x31));
    ProcessFor(500);
    seen = m_peer->Messages().size();
    x.Output("mousemove --window " + window + " 600 545 sleep 0.3 click 1");
    auto claim = m_peer->WaitForRelay(kMainGame, 3, 10000, seen);
    ASSERT_TRUE(claim) << "no claim from the click";
    EXPECT_EQ(claim->serverData, (Bytes {0x08, 0x31}));
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    EXPECT_TRUE(m_peer->WaitForExit(5000));
}
