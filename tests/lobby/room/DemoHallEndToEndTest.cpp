// The demonstration hall as the player meets it in the whole lobby: the
// logon server and the two bull-hand rooms' servers share the run's ledger,
// as `make run` starts them. Coins the player takes from the bank in one
// room are what the other room lists him with and what the lobby's header
// says, and what the first room lists when he comes back; the second room
// welcomes him to itself.
#include <memory>
#include <set>
#include <string>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyRoadTest.h"
#include "Messagedlg.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "SessionTestFolder.h"

namespace {

constexpr WORD kBullhandKind = 10011;
// The user list's columns in the demonstration hall: nickname, game id, coins.
constexpr int kCoinsColumn = 2;

// Answers the room's bank boxes with OK.
class BankBoxes {
public:
    BankBoxes()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            HWND window = FindWindow(nullptr, u"银行操作");
            auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
            if (box && m_answered.insert(window).second)
                box->EndDialog(IDOK);
        });
        m_poll.start(1);
    }

private:
    QTimer m_poll;
    std::set<HWND> m_answered;
};

class DemoHallEndToEnd : public LobbyRoadTest {
protected:
    // The rooms of the hall's first two bull-hand servers, each on a server
    // of its own, and the logon server, all keeping the run's ledger.
    WORD StartServers()
    {
        QJsonObject document = ReadScenario(QStringLiteral(JV_DEMO_HALL));
        const QStringList ledger {"--ledger", m_folder.filePath("ledger.json")};
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        const char* rooms[2] = {"bullhand", "bullhand2"};
        for (int i = 0; i < 2; ++i) {
            m_rooms[i] = std::make_unique<ScriptPeer>();
            const int port = m_rooms[i]->StartAndReadPort(
                QStringLiteral("python3"),
                QStringList {QStringLiteral(JV_ROOM_PEER), "--scenario", QStringLiteral(JV_DEMO_HALL), "--room",
                             rooms[i], "--port", "0"}
                    + ledger);
            if (port == 0)
                return 0;
            QJsonObject server = servers[i].toObject();
            server["port"] = port;
            servers[i] = server;
        }
        hall["servers"] = servers;
        document["hall"] = hall;
        const QString scenario = m_folder.filePath("hall.json");
        if (!WriteScenario(scenario, document))
            return 0;
        m_logonServer = std::make_unique<ScriptPeer>();
        return WORD(m_logonServer->StartAndReadPort(
            QStringLiteral("python3"), QStringList {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario} + ledger));
    }

    // The room of the bull-hand server `serverId`, opened as the tree opens
    // it and serving.
    CRoomViewItem& OpenRoom(WORD serverId)
    {
        Frame().SendMessage(kFrameOpenServer, kBullhandKind, serverId);
        CRoomViewItem* room = nullptr;
        EXPECT_TRUE(WindowTesting::ProcessUntil(
            [&] {
                room = Frame().FindRoom(kBullhandKind, serverId);
                return room && room->Session().GetState() == ROOM_SERVING && room->Session().GetOwnUser();
            },
            20000));
        return *room;
    }

    // What the room's user list shows in the player's row under "游戏币".
    static std::u16string ListedCoins(CRoomViewItem& room)
    {
        CUserListView& list = room.UserList();
        IUserItem* own = room.Session().GetOwnUser();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (reinterpret_cast<IUserItem*>(list.GetItemData(row)) == own)
                return list.GetItemText(row, kCoinsColumn).str();
        return u"";
    }

    static std::u16string ChatText(CRoomViewItem& room)
    {
        CString chat;
        room.GetDlgItem(1001)->GetWindowText(chat);
        return chat.str();
    }

    SessionTestFolder m_session;
    std::unique_ptr<ScriptPeer> m_rooms[2];
};

} // namespace

TEST_F(DemoHallEndToEnd, CoinsMovedInOneRoomAreWhatEveryRoomListsAndTheHeaderSays)
{
    const WORD logonPort = StartServers();
    ASSERT_NE(logonPort, 0) << "a test server did not start";
    ASSERT_NO_FATAL_FAILURE(StartLobbyAndLogOn(logonPort));
    BankBoxes boxes;

    CRoomViewItem* first = &OpenRoom(1);
    EXPECT_EQ(ListedCoins(*first), u"500000");
    ASSERT_TRUE(first->Session().SendBankRequest({u"888888", u"", 1, 60000, 0}));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return ListedCoins(*first) == u"560000"; }, 10000));
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().gameCoins, 560000);
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().bankAmount, 40000);

    CRoomViewItem& second = OpenRoom(2);
    EXPECT_EQ(ListedCoins(second), u"560000");
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().bankAmount, 40000);
    EXPECT_NE(ChatText(second).find(u"欢迎来到百人牛牛二号房"), std::u16string::npos);
    ASSERT_TRUE(second.Session().SendBankRequest({u"888888", u"", 0, 10000, 0}));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return ListedCoins(second) == u"550000"; }, 10000));
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().gameCoins, 550000);

    first = &OpenRoom(1);
    EXPECT_EQ(ListedCoins(*first), u"550000");
    EXPECT_EQ(g_GlobalUnits.GetUserRecord().bankAmount, 50000);
    EXPECT_EQ(ChatText(*first).find(u"二号房"), std::u16string::npos);
}
