// The launcher and the copy-data relay with two real programs of one
// session: this test holds the room window, the room's logic and the relay;
// the tests' own client program (room_test_client) is started by the relay
// from the tests' program folder, links, logs what it receives and sends
// every game message back.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "CWnd.h"
#include "Processes.h"
#include "RecordingWindow.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

#include "ChannelMessage.h"
#include "GameClientRelay.h"
#include "RoomSessionRig.h"
#include "TempFolder.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

class RoomWindow : public CWnd {
public:
    GameClientRelay* relay = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPYDATA && relay)
            return relay->OnCopyData(HandleFromValue(DWORD(wParam)), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class GameClientRelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logPath = logFolder.path().string() + "/client.log";
        setenv("JV_TEST_CLIENT_LOG", logPath.c_str(), 1);
        unsetenv("JV_TEST_CLIENT_MODE");
        ASSERT_TRUE(InstallSessionWindows());
        RECT place = Rect(0, 0, 200, 100);
        ASSERT_TRUE(roomWindow.CreateEx(0, u"JvRoomTest", u"room", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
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
    WindowTesting::ProcessUntil([] { return false; }, 300);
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
