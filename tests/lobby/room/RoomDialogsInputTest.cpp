// The room's dialogs and the frame's toolbar as a player meets them with a
// mouse and a keyboard: the whole lobby (the probe program,
// RoomDialogsProbe.cpp) runs on the test's own X server against the
// scripted logon server and the room server with its items, and xdotool
// clicks and types. The room server's record shows what the lobby sent;
// the probe says what the player sees.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QThread>

#include <gtest/gtest.h>

#include "../../support/LobbyProbeTest.h"
#include "XServer.h"
#include "XTestKit.h"

namespace {

using lobby_probe::Lines;
using lobby_probe::Place;
using lobby_probe::Requests;
using lobby_probe::RequestHex;
using lobby_probe::WaitForRequests;

constexpr const char* kBankPassword = "888888";

class DialogsProbe : public lobby_probe::ProbeProgram {
public:
    DialogsProbe(const QString& sessionFolder, const QString& configFolder)
        : ProbeProgram(QStringLiteral(JV_ROOM_DIALOGS_PROBE), sessionFolder, configFolder, {})
    {
    }
    ~DialogsProbe() { EndInput(10000); }

    // Where the probe says things are now.
    void Refresh()
    {
        Tell("WHERE");
        WaitFor("WHERE END", 5000);
    }

    // Asks what the player sees until every word of `wanted` is in the
    // answer, for up to `limit` ms; the last answer.
    std::string StateShowing(const std::vector<std::string>& wanted, int limit = 8000)
    {
        std::string state;
        test_wait::WaitUntil(
            [&] {
                Tell("STATE");
                state = WaitFor("STATE", 3000);
                return Holds(state, wanted);
            },
            limit);
        return state;
    }

    static bool Holds(const std::string& state, const std::vector<std::string>& wanted)
    {
        for (const std::string& word : wanted)
            if ((" " + state + " ").find(" " + word + " ") == std::string::npos)
                return false;
        return true;
    }
};

bool Xdotool(const QStringList& arguments)
{
    return XServer::Shared().Run(arguments);
}

bool ClickAt(const Place& place)
{
    if (place.x < 0)
        return false;
    return Xdotool({"mousemove", QString::number(place.x + place.width / 2), QString::number(place.y + place.height / 2)})
        && Xdotool({"click", "1"});
}

bool TypeInto(const Place& field, const std::string& text)
{
    return ClickAt(field) && Xdotool({"type", "--delay", "30", QString::fromStdString(text)});
}

class RoomDialogsInputTest : public lobby_probe::LobbyProbeTest {
protected:
    // The demonstration hall's servers, its first bull-hand server pointing
    // at the room server, which sends its item tables.
    bool StartServers()
    {
        return StartHallServers(
            DemoHall(), {"--items", "--bank-password", kBankPassword},
            [](int index, const QJsonObject&) { return index == 0; }, JV_ROOM_DIALOGS_HALL);
    }

    // The lobby's settings as the demonstration hall has them
    // (data/hall/jolvogame.ini), with its logon server the test's.
    void UseDemonstrationSettings()
    {
        const std::string written = std::string(JV_ROOM_DIALOGS_HALL) + "/jolvogame.ini";
        std::string logon;
        for (const std::string& line : Lines(written))
            if (line.rfind("LOGIN_IP_", 0) == 0 || line.rfind("LOGON_PORT=", 0) == 0)
                logon += line + "\n";
        std::ostringstream settings;
        for (const std::string& line : Lines(JV_DEMO_HALL_SETTINGS))
            if (line.rfind("LOGIN_IP_", 0) != 0 && line.rfind("LOGON_PORT=", 0) != 0)
                settings << line << "\n" << (line == "[System]" ? logon : "");
        std::ofstream(written, std::ios::binary | std::ios::trunc) << settings.str();
    }

    void EnterRoom()
    {
        m_lobby = std::make_unique<DialogsProbe>(m_folder.filePath("session"), m_folder.filePath("config"));
        ASSERT_NE(m_lobby->WaitFor("READY", 60000), "") << "the lobby never showed the room";
        m_lobby->Refresh();
    }

    // The room's bank dialog, opened with its button.
    void OpenBank()
    {
        ASSERT_TRUE(ClickAt(m_lobby->PlaceOf("room-bank")));
        ASSERT_TRUE(DialogsProbe::Holds(m_lobby->StateShowing({"bank=shown"}), {"bank=shown"}));
        m_lobby->Refresh();
    }

    std::unique_ptr<DialogsProbe> m_lobby;
};

} // namespace

// The buy-or-give dialog of a gift: the player opens the receiver list
// with a click, picks another user of the room with a click, and a click
// on "购 买" sends the gift to that user, once.
TEST_F(RoomDialogsInputTest, AReceiverPickedInTheListIsGivenTheGiftByAClickOnBuy)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    EnterRoom();
    DialogsProbe& lobby = *m_lobby;
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("gift-0"))) << lobby.Said();
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"buy=shown"}), {"buy=shown"})) << lobby.Said();
    lobby.Refresh();

    ASSERT_TRUE(ClickAt(lobby.PlaceOf("buy-receiver")));
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"dropped=1"}), {"dropped=1"}));
    lobby.Refresh();
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("receiver-牛魔王"))) << lobby.Said();
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"dropped=0"}), {"dropped=0"}));
    QThread::msleep(300);

    lobby.Refresh();
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("buy-ok")));
    ASSERT_TRUE(WaitForRequests(m_record, 101, 500, 1, 5000))
        << "no gift was sent\n" << lobby.StateShowing({"dropped=0", "buy=hidden"}, 500);
    // Buyer 1001, receiver 2001, the gift kind, one of it.
    EXPECT_EQ(RequestHex(Requests(m_record, 101, 500)[0]).substr(0, 16), "e9030000d1070000");
    EXPECT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"buy=hidden"}), {"buy=hidden", "dropped=0"}));
    QThread::msleep(500);
    EXPECT_EQ(Requests(m_record, 101, 500).size(), 1u);
}

// A click on an item the player owns opens the bag's menu; "使用" there on
// an item that works by itself says so in the bag's notice.
TEST_F(RoomDialogsInputTest, AClickOnAnOwnedItemOpensItsMenuAndUseSaysWhatTheItemDoes)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    EnterRoom();
    DialogsProbe& lobby = *m_lobby;
    // The first item slot holds kind 101, of which the player owns some.
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("item-0"))) << lobby.Said();
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"menu=shown"}), {"menu=shown"})) << lobby.Said();
    ASSERT_TRUE(Xdotool({"key", "Down", "Return"}));
    const std::string state = lobby.StateShowing({"box=温馨提示"});
    EXPECT_TRUE(DialogsProbe::Holds(state, {"box=温馨提示", "text=该道具已自动处在使用状态中。"})) << state;
}

// The demonstration hall's toolbar: its third button opens the bank page
// in a dialog of its own, its sixth the companion dialog (there is no
// friends program beside the lobby).
TEST_F(RoomDialogsInputTest, TheToolbarsBankButtonOpensTheBankPageAndItsSixthTheCompanions)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    UseDemonstrationSettings();
    EnterRoom();
    DialogsProbe& lobby = *m_lobby;

    ASSERT_TRUE(ClickAt(lobby.PlaceOf("toolbar-6"))) << "no sixth toolbar button\n" << lobby.Said();
    EXPECT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"companion=shown"}), {"companion=shown"}));

    ASSERT_TRUE(ClickAt(lobby.PlaceOf("toolbar-3")));
    EXPECT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"bankpage=shown"}), {"bankpage=shown"}));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"bankpage=none"}), {"bankpage=none"}));
}

// A withdrawal in the room's bank: once its result is in, the bank dialog,
// the room's record of the player, the user list and the frame's
// information block all show the same coins and bank amount.
TEST_F(RoomDialogsInputTest, AfterAWithdrawalEveryWindowShowsTheSameCoins)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    EnterRoom();
    DialogsProbe& lobby = *m_lobby;
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"list-coins=500000"}), {"list-coins=500000"}))
        << lobby.Said();
    OpenBank();
    ASSERT_TRUE(TypeInto(lobby.PlaceOf("bank-amount"), "5000"));
    ASSERT_TRUE(TypeInto(lobby.PlaceOf("bank-password"), kBankPassword));
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("bank-ok")));
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"box=银行操作"}), {"box=银行操作", "text=银行操作成功！"}))
        << lobby.Said();
    lobby.Refresh();
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("box-ok")));
    const std::vector<std::string> agreed = {"box=none", "own-coins=505000", "own-bank=95000",
                                             "header-coins=505000", "list-coins=505000", "vault=95000",
                                             "inhand=505000"};
    const std::string state = lobby.StateShowing(agreed);
    EXPECT_TRUE(DialogsProbe::Holds(state, agreed)) << state;
}

// A transfer's confirmation left to count down: nothing is sent, and the
// transfer page holds the receiver and the amount as the player typed them.
TEST_F(RoomDialogsInputTest, ATransferLeftUnconfirmedSendsNothingAndKeepsItsForm)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    EnterRoom();
    DialogsProbe& lobby = *m_lobby;
    OpenBank();
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("bank-tab-0")));
    ASSERT_TRUE(DialogsProbe::Holds(lobby.StateShowing({"page=0"}), {"page=0"}));
    lobby.Refresh();
    ASSERT_TRUE(TypeInto(lobby.PlaceOf("bank-receiver"), "2001"));
    ASSERT_TRUE(TypeInto(lobby.PlaceOf("bank-amount"), "3000"));
    ASSERT_TRUE(TypeInto(lobby.PlaceOf("bank-password"), kBankPassword));
    ASSERT_TRUE(ClickAt(lobby.PlaceOf("bank-ok")));
    const std::string asked = lobby.StateShowing({"box=银行操作"});
    ASSERT_TRUE(DialogsProbe::Holds(asked, {"box=银行操作", "text=确认转给用户：牛魔王(2001) 金额:3000"})) << asked;

    // The box counts down from 8 and closes itself as cancelled.
    const std::vector<std::string> kept = {"box=none", "amount=3000", "receiver=2001"};
    const std::string state = lobby.StateShowing(kept, 15000);
    EXPECT_TRUE(DialogsProbe::Holds(state, kept)) << state;
    QThread::msleep(500);
    ASSERT_EQ(Requests(m_record, 2, 118).size(), 1u) << "only the check goes out";
    // Operation 3, the check, at byte 136.
    EXPECT_EQ(RequestHex(Requests(m_record, 2, 118)[0]).substr(2 * 136, 2), "03");
}
