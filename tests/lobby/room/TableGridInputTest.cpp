// The table grid as a player meets it: the whole lobby (the room's probe
// program, RoomInputProbe.cpp) logged on and in the demonstration hall's
// bull-hand room (its hundred-player game) on the test's own X server,
// against the scripted logon and room servers, clicked and scrolled with
// xdotool. The room server's record shows which seats the room asked for.
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include "../../support/LobbyProbeTest.h"
#include "XServer.h"

namespace {

using lobby_probe::Lines;
using lobby_probe::Place;

class TableGridInputTest : public lobby_probe::LobbyProbeTest {
protected:
    // The servers of the demonstration hall, its first bull-hand server
    // pointing at the room server, the bull-hand room changed by `adjust`.
    bool StartServers(void (*adjust)(QJsonObject& room) = nullptr)
    {
        QJsonObject document = DemoHall();
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject room = rooms["bullhand"].toObject();
        if (adjust)
            adjust(room);
        rooms["bullhand"] = room;
        document["rooms"] = rooms;
        return StartHallServers(
            document, {}, [](int index, const QJsonObject&) { return index == 0; }, JV_ROOM_INPUT_HALL);
    }

    // The probe; at the end of its input it closes the room, and so its game
    // client, before it ends.
    class Lobby : public lobby_probe::ProbeProgram {
    public:
        explicit Lobby(const QString& folder)
            : ProbeProgram(QStringLiteral(JV_ROOM_INPUT_PROBE), folder + "/session", folder + "/config", {})
        {
        }
        ~Lobby() { EndInput(10000); }
    };

    static bool Xdotool(const QStringList& arguments) { return XServer::Shared().Run(arguments); }
    static bool ClickAt(const Place& place)
    {
        return Xdotool({"mousemove", QString::number(place.x), QString::number(place.y)})
            && Xdotool({"click", "1"});
    }

    // The seat requests (sit 2/1, look on 2/2) the room server recorded.
    std::vector<std::string> SeatRequests() const
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines(m_record))
            if (line.find("\"main\": 2, \"sub\": 1,") != std::string::npos
                || line.find("\"main\": 2, \"sub\": 2,") != std::string::npos)
                found.push_back(line);
        return found;
    }
};

} // namespace

// The hall's hundred-player game as one table of 100 chairs, chair 0 free:
// a click anywhere on the table, where a smaller table has its chairs and
// beside them, finds the table only and asks for no seat.
TEST_F(TableGridInputTest, AClickOnTheOneTableOfAHundredChairRoomAsksForNoSeat)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers([](QJsonObject& room) {
        room["tables"] = 1;
        room["chairs"] = 100;
        room["tableStates"] = QJsonObject();
        // Those at tables of the hall's own room sit at the one table, past
        // the chairs a smaller table has.
        QJsonArray users = room["users"].toArray();
        for (int i = 0; i < users.size(); ++i) {
            QJsonObject user = users[i].toObject();
            if (user["table"].toInt() != 65535) {
                user["table"] = 0;
                user["chair"] = 20 + i;
            }
            users[i] = user;
        }
        room["users"] = users;
    })) << "a test server did not start";
    Lobby lobby(m_folder.path());
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";
    for (const char* place : {"chair-0-0", "chair-0-1", "chair-0-2", "chair-0-3", "table-0"}) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(ClickAt(lobby.PlaceOf(place)));
        EXPECT_EQ(lobby.WaitFor("LEFT", 5000), "LEFT 0 65535 5");
    }
    QThread::msleep(600);
    EXPECT_TRUE(SeatRequests().empty()) << SeatRequests().front();
}

// The wheel scrolls the grid by part of a row; a click on an empty chair
// then asks for that very chair.
TEST_F(TableGridInputTest, AClickAfterTheWheelScrolledPartOfARowAsksForTheChairUnderThePointer)
{
    JV_SKIP_WITHOUT_X_SERVER();
    ASSERT_TRUE(StartServers()) << "a test server did not start";
    Lobby lobby(m_folder.path());
    ASSERT_NE(lobby.WaitFor("READY", 60000), "") << "the lobby never showed the room";
    const Place chair = lobby.PlaceOf("chair-2-2");
    ASSERT_TRUE(Xdotool({"mousemove", QString::number(chair.x), QString::number(chair.y)}));
    ASSERT_TRUE(Xdotool({"click", "5"}));
    const std::string scrolled = lobby.WaitFor("SCROLL", 5000);
    ASSERT_NE(scrolled, "") << "the wheel did not scroll the grid";
    const int scroll = std::stoi(scrolled.substr(7));
    ASSERT_GT(scroll, 0);
    ASSERT_LT(scroll, chair.y - lobby.PlaceOf("grid").y) << "the chair left the grid";
    ASSERT_TRUE(ClickAt({chair.x, chair.y - scroll}));
    EXPECT_EQ(lobby.WaitFor("LEFT", 5000), "LEFT 2 2 5");
    EXPECT_EQ(lobby.WaitFor("SEAT", 10000), "SEAT 2 2");
    ASSERT_EQ(SeatRequests().size(), 1u);
    EXPECT_NE(SeatRequests()[0].find("\"main\": 2, \"sub\": 1, \"hex\": \"02000200"), std::string::npos)
        << SeatRequests()[0];
}
