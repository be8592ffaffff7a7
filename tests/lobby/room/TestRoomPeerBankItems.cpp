// The room's bank and items over a real socket against the scripted room
// server: the item, gift and bag tables it sends after the logon, and the
// bank requests as the server received and checked them, with its results
// applied to the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <QStringList>

#include "BankRecords.h"
#include "ByteOrder.h"
#include "ClientSocket.h"
#include "RoomCommands.h"
#include "WireBytes.h"

#include "RecordingBankItemsView.h"
#include "RoomSessionRig.h"
#include "ScriptPeer.h"
#include "SocketTestSupport.h"
#include "TempFolder.h"

namespace {

class RoomPeerBankItemsTest : public ::testing::Test {
protected:
    void SetUp() override { StartRoom({}); }

    // The peer serving the demonstration hall's room that `room` names
    // (none: its first), the room logged on to and serving.
    void StartRoom(const QStringList& room)
    {
        EnsureApplication();
        recordPath = folder.path().string() + "/requests.jsonl";
        port = WORD(peer.StartAndReadPort(
            QStringLiteral(JV_PYTHON),
            QStringList {QStringLiteral(JV_SOURCE_DIR "/tests/peers/room_peer.py"), "--scenario",
                         QStringLiteral(JV_SOURCE_DIR "/tests/peers/demo_hall.json"), "--port", "0", "--record",
                         QString::fromStdString(recordPath), "--items", "--bank-password", "银行123"}
                + room));
        ASSERT_NE(port, 0) << "the peer did not start";
        lobbyUser.userId = 1001;
        lobbyUser.gameId = 100001;
        wire::copyToField(lobbyUser.passToken, 33, u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e");
        session.SetSocket(&socket);
        session.SetGameClientLink(&client);
        session.SetBankItemsView(&bank);
        view.session = &session;
        ASSERT_TRUE(session.BindSinks());
        ASSERT_TRUE(session.ConnectRoomServer(0x0100007F, port, {}));
        ASSERT_TRUE(WaitUntil([&] { return session.GetState() == ROOM_SERVING && session.GetParcelItem(0); }))
            << ::testing::PrintToString(view.events);
    }

    // The requests the peer recorded with that main and sub command.
    std::vector<std::string> Recorded(int main, int sub) const
    {
        std::ifstream in(recordPath);
        std::vector<std::string> lines;
        const std::string key = "\"main\": " + std::to_string(main) + ", \"sub\": " + std::to_string(sub) + ",";
        for (std::string line; std::getline(in, line);)
            if (line.find(key) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    bool BankSaid(const std::string& line) const
    {
        for (const auto& event : bank.events)
            if (event == line)
                return true;
        return false;
    }

    tagUserData& Own() { return *session.GetOwnUser()->GetRecord(); }

    TempFolder folder;
    std::string recordPath;
    ScriptPeer peer;
    WORD port = 0;
    tagLobbyUser lobbyUser;
    CServerOption serverOption {1, nullptr};
    RecordingRoomView view;
    RecordingClientLink client;
    RecordingBankItemsView bank;
    ClientSocket socket;
    RoomSession session {view, RoomSessionContext {lobbyUser, serverOption, {}, 0x06000001, u"SERIAL", 10011, false, {}}};
};

} // namespace

TEST_F(RoomPeerBankItemsTest, TheServersItemTablesFillTheRoom)
{
    EXPECT_EQ(session.CountPropertyKinds(), 22u);
    EXPECT_EQ(session.CountGiftKinds(), 15u);
    EXPECT_EQ(session.GetPropertyKind(3)->kindId, 104);
    EXPECT_EQ(session.GetPropertyKind(3)->price, 1040u);
    EXPECT_EQ(session.GetPropertyKind(3)->tip, u"道具 104");
    EXPECT_EQ(session.GetGiftKind(14)->image, u"G15.bmp");
    EXPECT_EQ(session.GetParcelItem(1)->kindId, 104);
    EXPECT_EQ(session.GetParcelItem(1)->count, 2u);
    EXPECT_EQ(session.GetParcelItem(1)->value, 101u);
    EXPECT_EQ(session.GetParcelItem(3)->kindId, 0);
    EXPECT_TRUE(BankSaid("place bag"));
    EXPECT_TRUE(BankSaid("create bag"));
    EXPECT_TRUE(BankSaid("bag page"));
}

TEST_F(RoomPeerBankItemsTest, BankRequestsReachTheServerAsTheirRecordAndItsResultsApply)
{
    const LONGLONG coins = Own().score.lGameCoins;
    ASSERT_EQ(coins, 500000);
    // A withdrawal moves the amount between the player's two balances.
    ASSERT_TRUE(session.SendBankRequest({u"银行123", u"", 1, 60000, 0}));
    ASSERT_TRUE(WaitUntil([&] { return BankSaid("bank info 560000 40000"); })) << ::testing::PrintToString(bank.events);
    EXPECT_EQ(Own().lBankAmount, 40000);

    // An amount beyond 32 bits arrives whole and is refused by the server.
    ASSERT_TRUE(session.SendBankRequest({u"银行123", u"", 0, 0x200000000LL, 0}));
    ASSERT_TRUE(WaitUntil([&] { return BankSaid("box 银行操作出错: 金额不对！"); }));
    EXPECT_EQ(Own().score.lGameCoins, 560000);

    // The two-step transfer: the check, the player's yes, the transfer.
    ASSERT_TRUE(session.SendBankRequest({u"银行123", u"", 3, 30000, 2001}));
    ASSERT_TRUE(WaitUntil([&] { return BankSaid("bank info 560000 10000"); })) << ::testing::PrintToString(bank.events);
    EXPECT_TRUE(BankSaid("box 银行操作: 确认转给用户：牛魔王(2001) 金额:30000"));
    EXPECT_TRUE(BankSaid("receipt demo>牛魔王 -30000 [转账成功] #2"));

    // A wrong password is the server's error.
    ASSERT_TRUE(session.SendBankRequest({u"wrong", u"", 4, 0, 0}));
    ASSERT_TRUE(WaitUntil([&] { return BankSaid("box 密码修改出错: 银行密码错误！"); }));

    // The records page's list.
    ASSERT_TRUE(session.SendBankRequest({u"银行123", u"", 5, 0, 0}));
    ASSERT_TRUE(WaitUntil([&] { return BankSaid("row 2001 1001 5 1899-12-30 12:0:0"); }));
    EXPECT_TRUE(BankSaid("row 1001 2001 30000 2023-3-15 18:0:0"));

    // The server answers a request before it writes its record of it.
    ASSERT_TRUE(WaitUntil([&] { return Recorded(2, 118).size() >= 6; }));
    const auto requests = Recorded(2, 118);
    ASSERT_EQ(requests.size(), 6u);
    for (const auto& line : requests)
        EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
    // The 64-bit amount at byte 144 as the server received it.
    const std::string hex = requests[1].substr(requests[1].find("\"hex\": \"") + 8, 320);
    EXPECT_EQ(hex.substr(2 * 144, 16), "0000000002000000");
    // The confirmed transfer carries operation 2 and the receiver.
    const std::string confirmed = requests[3].substr(requests[3].find("\"hex\": \"") + 8, 320);
    EXPECT_EQ(confirmed.substr(2 * 136, 2), "02");
    EXPECT_EQ(confirmed.substr(2 * 156, 8), "d1070000");
}

// A game's own bank, the player seated at a table: the order the game
// client sends through the room moves the player's coins on the server,
// and its answer comes back twice: the reply to the client, and the room's
// score notice, from which the room's record, the lobby's, the bank dialog
// and the client's table all take the same figures.
struct GameBank {
    const char* room;
    WORD orderSub;
    WORD replySub;
    const char16_t* password;
};

class RoomPeerGameBankTest : public RoomPeerBankItemsTest, public ::testing::WithParamInterface<GameBank> {
protected:
    void SetUp() override { StartRoom({"--room", GetParam().room}); }
};

TEST_P(RoomPeerGameBankTest, AnInGameWithdrawalReachesTheRoomsRecordsAndTheClient)
{
    const GameBank& game = GetParam();
    // A free chair of a table nobody plays at in any of these rooms.
    session.NotifyTableLeftClick(2, 1);
    ASSERT_TRUE(WaitUntil([&] { return Own().wTableID == 2; })) << ::testing::PrintToString(view.events);
    const LONGLONG coins = Own().score.lGameCoins;
    const LONGLONG banked = Own().lBankAmount;
    // The clients' bank order (88 bytes): user id, the password's digest,
    // the deposit flag (0: a withdrawal), the amount.
    std::vector<BYTE> order(88, 0);
    WriteU32(order.data(), 0, 1001);
    const std::u16string digest = BankPasswordDigest(game.password);
    for (size_t i = 0; i < digest.size(); ++i)
        WriteU16(order.data(), 4 + 2 * i, WORD(digest[i]));
    WriteI64(order.data(), 72, 10000);
    bank.events.clear();
    client.scores.clear();
    session.Send(MDM_GAME, game.orderSub, order);

    ASSERT_TRUE(WaitUntil([&] { return !client.scores.empty(); })) << ::testing::PrintToString(client.calls);
    EXPECT_EQ(client.scores.back().userId, 1001u);
    EXPECT_EQ(client.scores.back().score.lGameCoins, coins + 10000);
    EXPECT_EQ(client.scores.back().bankAmount, banked - 10000);
    EXPECT_EQ(Own().score.lGameCoins, coins + 10000);
    EXPECT_EQ(Own().lBankAmount, banked - 10000);
    EXPECT_EQ(lobbyUser.gameCoins, coins + 10000);
    EXPECT_EQ(lobbyUser.bankAmount, banked - 10000);
    EXPECT_TRUE(BankSaid("bank info " + std::to_string(coins + 10000) + " " + std::to_string(banked - 10000)))
        << ::testing::PrintToString(bank.events);
    // The reply went to the client too.
    const std::string reply = "relay 100/" + std::to_string(game.replySub);
    EXPECT_NE(std::find(client.calls.begin(), client.calls.end(), reply), client.calls.end())
        << ::testing::PrintToString(client.calls);

    // The room's own bank then starts from the same figures.
    ASSERT_TRUE(session.SendBankRequest({u"银行123", u"", 1, 5000, 0}));
    ASSERT_TRUE(WaitUntil([&] {
        return BankSaid("bank info " + std::to_string(coins + 15000) + " " + std::to_string(banked - 15000));
    })) << ::testing::PrintToString(bank.events);
    EXPECT_EQ(client.scores.back().score.lGameCoins, coins + 15000);
    EXPECT_EQ(client.scores.back().bankAmount, banked - 15000);
}

INSTANTIATE_TEST_SUITE_P(BettingTables, RoomPeerGameBankTest,
                         ::testing::Values(GameBank {"bullhand", 5, 113, u"银行123"},
                                           GameBank {"smallnine", 5, 113, u"银行123"},
                                           // The car-emblem script keeps a bank password of its own.
                                           GameBank {"carwheel", 3, 110, u"888888"}),
                         [](const auto& info) { return std::string(info.param.room); });
