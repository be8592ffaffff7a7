// The launcher and the copy-data relay with two real programs of one
// session: this test holds the room window, the room's logic and the relay;
// the tests' own client program (room_test_client) is started by the relay
// from the tests' program folder, links, logs what it receives and sends
// every game message back. The last tests add the scripted room server on
// the real client socket and kill it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "ByteOrder.h"
#include "CWnd.h"
#include "ClientSocket.h"
#include "ProcessFor.h"
#include "Processes.h"
#include "RecordingWindow.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowRecord.h"
#include "WindowTesting.h"

#include "ChannelMessage.h"
#include "ChannelRecords.h"
#include "GameClientRelay.h"
#include "RoomCommands.h"
#include "RoomSessionRig.h"
#include "ScriptPeer.h"
#include "TempFolder.h"
#include "WireBytes.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

class RoomWindow : public CWnd {
public:
    GameClientRelay* relay = nullptr;
    // Runs before the relay takes a channel message.
    std::function<void()> beforeCopyData;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPYDATA && beforeCopyData)
            beforeCopyData();
        if (message == WM_COPYDATA && relay)
            return relay->OnCopyData(HandleFromValue(DWORD(wParam)), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// What every test here starts with: the client's log in the folder, this
// program in the session and the room's window.
void OpenRoomWindow(RoomWindow& window, const TempFolder& folder, std::string& logPath)
{
    logPath = folder.path().string() + "/client.log";
    setenv("JV_TEST_CLIENT_LOG", logPath.c_str(), 1);
    unsetenv("JV_TEST_CLIENT_MODE");
    ASSERT_TRUE(InstallSessionWindows());
    RECT place = Rect(0, 0, 200, 100);
    ASSERT_TRUE(window.CreateEx(0, u"JvRoomTest", u"room", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
}

class GameClientRelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenRoomWindow(roomWindow, logFolder, logPath);
        ASSERT_FALSE(HasFatalFailure());
        GameClientSetup setup;
        setup.roomWindow = roomWindow.m_hWnd;
        setup.clientProgram = u"room_test_client.exe";
        setup.serverAddress = 0x0100007F;
        setup.serverPort = 9101;
        setup.serverId = 1;
        setup.kindName = u"百人牛牛";
        setup.serverName = u"牛牛一号房";
        relay = std::make_unique<GameClientRelay>(rig.session, setup);
        roomWindow.relay = relay.get();
        rig.session.SetGameClientLink(relay.get());
        ASSERT_TRUE(relay->CreateTokenBlock(1766000000));
        rig.ServeRoom(10, 4);
    }

    // A client is sent its table's users only while the player holds a
    // seat; without one the room stops it.
    void TakeSeat()
    {
        tagUserData& own = *rig.session.GetOwnUser()->GetRecord();
        own.wTableID = 2;
        own.wChairID = 1;
        own.cbUserStatus = US_SIT;
    }

    void TearDown() override
    {
        relay->StopGameClient();
        roomWindow.relay = nullptr;
        roomWindow.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
        unsetenv("JV_TEST_CLIENT_LOG");
        unsetenv("JV_TEST_CLIENT_MODE");
    }

    std::vector<std::string> ClientLog() const
    {
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    bool ClientLogged(const std::string& line, int limit = 20000)
    {
        return WindowTesting::ProcessUntil(
            [&] {
                for (const std::string& logged : ClientLog())
                    if (logged == line)
                        return true;
                return false;
            },
            limit);
    }

    bool DeliverGame(WORD main, WORD sub, size_t size)
    {
        return rig.Deliver(main, sub, std::vector<BYTE>(size, BYTE(sub)));
    }

    SessionTestFolder sessionFolder;
    TempFolder logFolder;
    std::string logPath;
    RoomSessionRig rig;
    RoomWindow roomWindow;
    std::unique_ptr<GameClientRelay> relay;
};

} // namespace

TEST_F(GameClientRelayTest, TheClientLinksGetsItsSetUpAndTheBufferedMessagesInOrder)
{
    rig.UserComes(2000, 2, 0, US_READY, u"bob");
    // Seated: the client is started; three game messages arrive before it
    // is ready and wait for it.
    rig.StatusChanges(1000, 2, 1, US_SIT);
    ASSERT_TRUE(relay->HasClientProcess());
    EXPECT_TRUE(DeliverGame(100, 100, 4));
    EXPECT_TRUE(DeliverGame(102, 5, 30));
    EXPECT_TRUE(DeliverGame(102, 6, 0));
    ASSERT_TRUE(ClientLogged("1/2 4 cmd 102/6")) << ::testing::PrintToString(ClientLog());

    const std::vector<std::string> expected {"2/1 188", "3/1 " + std::to_string(80 + 7 * 4 + 6 + 1 + 2 + 4 + 2 + 8 + 2),
                                             "3/1 " + std::to_string(80 + 7 * 4 + 8 + 1 + 2 + 4 + 2 + 8 + 2), "4/1 0",
                                             "1/2 8 cmd 100/100", "1/2 34 cmd 102/5", "1/2 4 cmd 102/6"};
    std::vector<std::string> log = ClientLog();
    // The client's own ready line comes after the set-up it triggered.
    log.erase(std::remove(log.begin(), log.end(), "ready 1"), log.end());
    EXPECT_EQ(log, expected);

    // The messages came back to the server, data and all.
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return rig.socket.SentWith(102, 6).size() == 1; }));
    ASSERT_EQ(rig.socket.SentWith(102, 5).size(), 1u);
    EXPECT_EQ(rig.socket.SentWith(102, 5)[0].data, std::vector<BYTE>(30, 5));
    EXPECT_TRUE(rig.socket.SentWith(102, 6)[0].data.empty());

    // Once linked, a game message goes straight through.
    EXPECT_TRUE(DeliverGame(102, 9, 5120));
    EXPECT_FALSE(DeliverGame(102, 10, 5121));
    ASSERT_TRUE(ClientLogged("1/2 5124 cmd 102/9"));
}

TEST_F(GameClientRelayTest, StoppingEndsTheClientAtOnceOrAfterOneSecond)
{
    TakeSeat();
    for (const char* mode : {"", "deaf"}) {
        setenv("JV_TEST_CLIENT_MODE", mode, 1);
        ASSERT_EQ(relay->LaunchGameClient(), LAUNCH_STARTED);
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return relay->ClientWindow() != nullptr; }, 20000)) << mode;
        const DWORD pid = relay->ClientProcessId();
        const auto start = std::chrono::steady_clock::now();
        relay->StopGameClient();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(2500)) << mode;
        EXPECT_FALSE(relay->HasClientProcess());
        EXPECT_EQ(relay->ClientWindow(), nullptr);
        // Gone and reaped: no process, no zombie under that id.
        EXPECT_NE(std::ifstream("/proc/" + std::to_string(pid) + "/stat").good(), true) << mode;
    }
}

TEST_F(GameClientRelayTest, AReadyMessageFromAnyOtherProgramIsRefused)
{
    TakeSeat();
    ASSERT_EQ(relay->LaunchGameClient(), LAUNCH_STARTED);
    tagChannelHead ready;
    ready.wPacketSize = 8;
    ready.wMainCmdID = 0;
    ready.wSubCmdID = 1;
    // A window of this program, which the room did not start, and no window.
    CWnd stranger;
    RECT place = Rect(0, 0, 10, 10);
    ASSERT_TRUE(stranger.CreateEx(0, u"JvStranger", u"stranger", WS_POPUP, place, nullptr, 0));
    EXPECT_FALSE(relay->HandleChannelMessage(ready, nullptr, 0, stranger.m_hWnd));
    EXPECT_FALSE(relay->HandleChannelMessage(ready, nullptr, 0, nullptr));
    EXPECT_NE(relay->ClientWindow(), stranger.m_hWnd);
    stranger.DestroyWindow();
    // The client itself links.
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return relay->ClientWindow() != nullptr; }, 20000));
}

TEST_F(GameClientRelayTest, AClientThatDiesBeforeLinkingIsReplacedAtTheNextLaunch)
{
    TakeSeat();
    setenv("JV_TEST_CLIENT_MODE", "die", 1);
    ASSERT_EQ(relay->LaunchGameClient(), LAUNCH_STARTED);
    const DWORD first = relay->ClientProcessId();
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return !std::ifstream("/proc/" + std::to_string(first) + "/cmdline").good() || ClientLog().empty(); },
        5000));
    unsetenv("JV_TEST_CLIENT_MODE");
    // Give the dead client time to end, then the next seat starts a new one.
    ProcessFor(300);
    ASSERT_EQ(relay->LaunchGameClient(), LAUNCH_STARTED);
    EXPECT_NE(relay->ClientProcessId(), first);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return relay->ClientWindow() != nullptr; }, 20000));
    // A second launch brings the running client forward.
    EXPECT_EQ(relay->LaunchGameClient(), LAUNCH_BROUGHT_FORWARD);
}

TEST_F(GameClientRelayTest, TwoRoomsOfOneServerInTheSameSecondShareNoBlock)
{
    GameClientSetup setup;
    setup.serverAddress = 0x0100007F;
    setup.serverPort = 9101;
    GameClientRelay second(rig.session, setup);
    EXPECT_FALSE(second.CreateTokenBlock(1766000000));
    EXPECT_TRUE(second.CreateTokenBlock(1766000001));
}

TEST_F(GameClientRelayTest, AProgramNameThatLeavesTheFolderOrSplitsIsNeverStarted)
{
    for (const char16_t* name : {u"../room_test_client", u"/bin/sh", u"room_test_client.exe -c x", u"a\"b"}) {
        GameClientSetup setup;
        setup.roomWindow = roomWindow.m_hWnd;
        setup.clientProgram = name;
        setup.serverPort = 1;
        GameClientRelay other(rig.session, setup);
        ASSERT_TRUE(other.CreateTokenBlock(5));
        EXPECT_EQ(other.LaunchGameClient(), LAUNCH_FAILED);
        EXPECT_FALSE(other.HasClientProcess());
    }
}

TEST_F(GameClientRelayTest, AClientThatEndsByItselfIsReapedAndTreatedAsItsClosing)
{
    // Ends before it links, and ends without its closing message once linked.
    for (const char* mode : {"die", "crash"}) {
        SCOPED_TRACE(mode);
        setenv("JV_TEST_CLIENT_MODE", mode, 1);
        TakeSeat();
        rig.socket.sent.clear();
        rig.session.SetLaunchedFlag(LAUNCH_STARTED);
        ASSERT_EQ(relay->LaunchGameClient(), LAUNCH_STARTED);
        const DWORD pid = relay->ClientProcessId();
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !relay->HasClientProcess(); }, 20000));
        // Reaped: no zombie is left under the id.
        EXPECT_FALSE(std::ifstream("/proc/" + std::to_string(pid) + "/stat").good());
        EXPECT_EQ(rig.session.LaunchedFlag(), 0);
        EXPECT_EQ(relay->ClientWindow(), nullptr);
        EXPECT_EQ(rig.socket.SentWith(MDM_ROOM_USER, SUB_USER_STANDUP_REQ).size(), 1u);
        // Nothing of the ended client is left in the session's window directory.
        int left = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(InstalledSessionWindows()->Directory().Session().WindowsFolder())) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
            const std::optional<WindowRecord> record = DecodeWindowRecord(bytes);
            left += record && record->owner.processId == pid ? 1 : 0;
        }
        EXPECT_EQ(left, 0);
    }
}

TEST_F(GameClientRelayTest, RequestsForTheServerAndSeatsAreTakenOnlyFromTheLinkedClient)
{
    TakeSeat();
    ASSERT_EQ(relay->LaunchGameClient(), LAUNCH_STARTED);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return relay->ClientWindow() != nullptr; }, 20000));
    CWnd stranger;
    RECT place = Rect(0, 0, 10, 10);
    ASSERT_TRUE(stranger.CreateEx(0, u"JvStranger", u"stranger", WS_POPUP, place, nullptr, 0));
    const BYTE toServer[] = {BYTE(MDM_GAME_FRAME), 0, 7, 0, 'x'};
    const BYTE seat[] = {3, 0, 1, 0};
    struct Case {
        WORD main;
        WORD sub;
        const BYTE* data;
        WORD size;
    };
    for (const Case& c : {Case {1, 1, toServer, sizeof(toServer)}, Case {4, 3, seat, sizeof(seat)}}) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.sub));
        tagChannelHead head;
        head.wPacketSize = WORD(8 + c.size);
        head.wMainCmdID = c.main;
        head.wSubCmdID = c.sub;
        for (HWND sender : {stranger.m_hWnd, static_cast<HWND>(nullptr)})
            EXPECT_FALSE(relay->HandleChannelMessage(head, c.data, c.size, sender));
    }
    ProcessFor(200);
    EXPECT_TRUE(rig.socket.SentWith(MDM_GAME_FRAME, 7).empty());
    EXPECT_TRUE(rig.socket.SentWith(MDM_ROOM_USER, SUB_USER_SIT_REQ).empty());
    stranger.DestroyWindow();
}

TEST_F(GameClientRelayTest, MessagesKeptForOneSeatAreNotReplayedAfterTheSeatChanged)
{
    rig.StatusChanges(1000, 2, 1, US_SIT);
    ASSERT_TRUE(relay->HasClientProcess());
    EXPECT_TRUE(DeliverGame(MDM_GAME_FRAME, 11, 4));
    // The second client logs apart from the first, which the move stops.
    const std::string secondLog = logFolder.path().string() + "/second.log";
    setenv("JV_TEST_CLIENT_LOG", secondLog.c_str(), 1);
    rig.StatusChanges(1000, 3, 0, US_SIT);
    ASSERT_TRUE(relay->HasClientProcess());
    EXPECT_TRUE(DeliverGame(MDM_GAME_FRAME, 12, 4));
    logPath = secondLog;
    const std::string kept = "1/2 8 cmd " + std::to_string(MDM_GAME_FRAME) + "/";
    ASSERT_TRUE(ClientLogged(kept + "12")) << ::testing::PrintToString(ClientLog());
    ProcessFor(200);
    for (const std::string& line : ClientLog())
        EXPECT_NE(line, kept + "11");
}

TEST_F(GameClientRelayTest, TheTablesPlayersComeBeforeItsLookersOn)
{
    // In model order: a looker-on, a user of another table, a player, a
    // second looker-on and a second player.
    rig.UserComes(2001, 2, 0, US_LOOKON, u"a");
    rig.UserComes(2002, 5, 0, US_SIT, u"bb");
    rig.UserComes(2003, 2, 2, US_READY, u"ccc");
    rig.UserComes(2004, 2, 3, US_LOOKON, u"dddd");
    rig.UserComes(2005, 2, 3, US_PLAY, u"eeeee");
    rig.StatusChanges(1000, 2, 1, US_SIT);
    ASSERT_TRUE(ClientLogged("4/1 0")) << ::testing::PrintToString(ClientLog());
    // Each user's record by its size: the nicknames' lengths tell them apart.
    const auto line = [&](DWORD userId) {
        static BYTE record[kChannelUserRecordCapacity];
        return "3/1 " + std::to_string(WriteChannelUserRecord(*rig.session.Users().FindByUserId(userId)->GetRecord(), record));
    };
    std::vector<std::string> users;
    for (const std::string& logged : ClientLog())
        if (logged.rfind("3/1 ", 0) == 0)
            users.push_back(logged);
    EXPECT_EQ(users, (std::vector<std::string> {line(1000), line(2003), line(2005), line(2001), line(2004)}));
}

namespace {

// The room's whole road to a killed server: the room's logic on the real
// client socket against the scripted room server, the relay with the tests'
// client program, which sends every game message back as a request. Once
// the player sits, the server streams game messages and reads no more
// requests, so killing it leaves them unread and the kernel resets the link.
class RoomLinkLossTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenRoomWindow(roomWindow, logFolder, logPath);
        ASSERT_FALSE(HasFatalFailure());
        lobbyUser.userId = 1001;
        lobbyUser.gameId = 100001;
        wire::copyToField(lobbyUser.passToken, 33, u"3f2a9c4e1b7d6a5f8e0c2b4d6f8a1c3e");
        GameClientSetup setup;
        setup.roomWindow = roomWindow.m_hWnd;
        setup.clientProgram = u"room_test_client.exe";
        setup.serverAddress = 0x0100007F;
        relay = std::make_unique<GameClientRelay>(session, setup);
        roomWindow.relay = relay.get();
        ASSERT_TRUE(relay->CreateTokenBlock(1766000000));
        socket = new ClientSocket();
        session.SetSocket(socket);
        session.SetGameClientLink(relay.get());
        ASSERT_TRUE(session.BindSinks());
        view.session = &session;
        // The player leaves the lost room's question unanswered.
        view.messageAnswer = 2;
    }

    void TearDown() override
    {
        relay->StopGameClient();
        socket->Release();
        roomWindow.relay = nullptr;
        roomWindow.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
        unsetenv("JV_TEST_CLIENT_LOG");
    }

    enum class KillAt {
        // From the test's own loop: wherever the room is then.
        Anywhere,
        // While the room, inside its delivery of a game message to the
        // client, takes the client's request for the server, which it then
        // writes on the reset link.
        InsideTheRoomsDelivery,
    };

    // Seats the player at a server streaming with the given flags, kills the
    // server once the client plays, and checks what the player meets.
    void KillTheServerWhileItStreams(const QStringList& streamFlags, KillAt where)
    {
        const WORD port = WORD(peer.StartAndReadPort(
            QStringLiteral(JV_PYTHON), QStringList {QStringLiteral(JV_SOURCE_DIR "/tests/peers/room_peer.py"),
                                                    "--scenario", QStringLiteral(JV_SOURCE_DIR "/tests/peers/demo_hall.json"),
                                                    "--port", "0"}
                                           + streamFlags));
        ASSERT_NE(port, 0) << "the peer did not start";
        ASSERT_TRUE(session.ConnectRoomServer(0x0100007F, port, {}));
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return session.GetState() == ROOM_SERVING; }, 20000));
        session.NotifyTableLeftClick(2, 1);
        // The client runs and the stream goes through it both ways.
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] {
                std::error_code error;
                return relay->ClientWindow() != nullptr && std::filesystem::file_size(logPath, error) > 20000;
            },
            20000));
        const DWORD pid = relay->ClientProcessId();
        std::chrono::steady_clock::time_point killed;
        const auto kill = [&] {
            peer.Kill();
            killed = std::chrono::steady_clock::now();
            // The reset reaches the room before it goes on.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        if (where == KillAt::Anywhere) {
            kill();
        } else {
            roomWindow.beforeCopyData = [&] {
                roomWindow.beforeCopyData = nullptr;
                kill();
            };
        }

        const std::string lost = "由于网络问题，您已经与服务器断开连接，请重新连接";
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return view.Saw("box 65 " + lost); }, 20000))
            << ::testing::PrintToString(view.events);
        // Seen within a second, then the client is given its second to end:
        // a generous bound on both.
        EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(4));
        EXPECT_TRUE(view.Saw("system " + lost));
        EXPECT_EQ(session.GetState(), ROOM_LINK_LOST);
        EXPECT_FALSE(relay->HasClientProcess());
        EXPECT_TRUE(WindowTesting::ProcessUntil(
            [&] { return !std::ifstream("/proc/" + std::to_string(pid) + "/stat").good(); }, 5000))
            << "the client ended and was reaped";
        EXPECT_EQ(session.Users().GetUserCount(), 0);
    }

    SessionTestFolder sessionFolder;
    TempFolder logFolder;
    std::string logPath;
    ScriptPeer peer;
    tagLobbyUser lobbyUser;
    CServerOption serverOption {1, nullptr};
    RecordingRoomView view;
    RoomSession session {view, RoomSessionContext {lobbyUser, serverOption, {}, 0x06000001, u"SERIAL", 10011, false, {}}};
    RoomWindow roomWindow;
    ClientSocket* socket = nullptr;
    std::unique_ptr<GameClientRelay> relay;
};

} // namespace

// The server also sends the logon's end (1/102) after every twenty game
// messages, which the room answers with its table rule and a new set-up
// for the running client.
TEST_F(RoomLinkLossTest, AServerKilledWhileItStreamsIsLostAtOnceAndTheClientEnds)
{
    KillTheServerWhileItStreams({"--stream-game", "1", "--stream-interval-ms", "1", "--logon-finish-every", "20"},
                                KillAt::InsideTheRoomsDelivery);
}

// Two hundred game messages every 5 ms: more than the client takes, so a
// backlog waits in the kernel when the server dies.
TEST_F(RoomLinkLossTest, AServerKilledBehindAHeavyStreamIsLostAtOnceToo)
{
    KillTheServerWhileItStreams({"--stream-game", "200", "--stream-interval-ms", "5"}, KillAt::Anywhere);
}
