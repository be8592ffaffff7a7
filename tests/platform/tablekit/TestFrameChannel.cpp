// The frame's end of the channel in a real client program (frame_test_client)
// against the lobby's end played by LobbyChannelPeer: the link, the set-up,
// game messages both ways with their exact bytes, the scene, the count-down,
// ready, refusals, the close, a bad start and a lobby that goes away. Every
// test has its own session folder.
#include <gtest/gtest.h>

#include "XServer.h"
#include "XTestKit.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "GameSound.h"

#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowHandle.h"
#include "WindowTesting.h"

using namespace lobby_peer;

namespace {

struct Headless : testing::Environment {
    void SetUp() override { WindowTesting::HeadlessApplication(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

constexpr char16_t kClient[] = u"frame_test_client";
constexpr std::uint32_t kMeId = 7001;
constexpr std::uint16_t kMeChair = 2;

class FrameChannel : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallSessionWindows());
        m_peer = std::make_unique<LobbyChannelPeer>();
        ASSERT_TRUE(m_peer->Ready());
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.table = 3;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 4;
        m_peer->serverInfo.serverType = 5;
        User me;
        me.userId = kMeId;
        me.table = 3;
        me.chair = kMeChair;
        me.status = 2;
        me.gameCoins = 123456789;
        me.nickname = u"玩家甲";
        User other;
        other.userId = 7002;
        other.table = 3;
        other.chair = 0;
        other.nickname = u"other";
        m_peer->tableUsers = {me, other};
    }
    void TearDown() override { m_peer.reset(); }

    // Starts the client and waits until its set-up is through: ready, then
    // the scene request that follows 4/1.
    void StartLinked()
    {
        ASSERT_TRUE(m_peer->StartClient(kClient));
        ASSERT_TRUE(m_peer->WaitForLink()) << "the client never linked";
        ASSERT_TRUE(m_peer->WaitForRelay(kMainFrame, 1)) << "no scene request after the set-up";
    }

    SessionTestFolder m_folder;
    std::unique_ptr<LobbyChannelPeer> m_peer;
};

Bytes Head(std::uint16_t main, std::uint16_t sub, std::size_t dataSize)
{
    return Record(8).u16(0, 1).u16(2, std::uint16_t(8 + dataSize)).u16(4, main).u16(6, sub).bytes;
}

TEST_F(FrameChannel, LinksSetsUpAndAsksForItsScene)
{
    StartLinked();
    const std::vector<Received>& got = m_peer->Messages();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].main, 0);
    EXPECT_EQ(got[0].sub, 1);
    EXPECT_TRUE(got[0].data.empty()) << "ready carries no data";
    EXPECT_EQ(m_peer->BlockClientWindow(), HandleValue(m_peer->ClientWindow()));
    const Received& request = got[1];
    EXPECT_EQ(request.serverMain, kMainFrame);
    EXPECT_EQ(request.serverSub, 1);
    EXPECT_EQ(request.serverData, Bytes(4, 0)) << "looking on is not allowed until the player allows it";
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return ::IsWindowVisible(m_peer->ClientWindow()); }))
        << "the game window shows once the set-up ends";
    EXPECT_EQ(m_peer->Malformed(), 0);
}

TEST_F(FrameChannel, GameMessagesGoBothWaysWithTheirExactBytes)
{
    StartLinked();
    const Bytes payload = {0x00, 0x01, 0xFE, 0xFF, 0x7F, 0x80, 0x55};
    EXPECT_EQ(m_peer->SendServerMessage(kMainGame, 1, payload), TRUE);
    const auto echo = m_peer->WaitForRelay(kMainGame, 101);
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->serverData, payload);
    // The relay record itself: u16 main, u16 sub, then the bytes.
    Bytes relay = Record(4).u16(0, kMainGame).u16(2, 101).bytes;
    relay.insert(relay.end(), payload.begin(), payload.end());
    EXPECT_EQ(echo->data, relay);

    // A message without data, and one of the largest size. The game's
    // answer does not wait for the room, so it may come after the room's
    // send has returned.
    const std::size_t beforeEmpty = m_peer->Messages().size();
    EXPECT_EQ(m_peer->SendServerMessage(kMainGame, 1), TRUE);
    const auto empty = m_peer->WaitForRelay(kMainGame, 101, 10000, beforeEmpty);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->serverData.empty());
    const std::size_t before = m_peer->Messages().size();
    Bytes largest(5120);
    for (std::size_t i = 0; i < largest.size(); ++i)
        largest[i] = std::uint8_t(i * 7);
    EXPECT_EQ(m_peer->SendServerMessage(kMainGame, 1, largest), TRUE);
    const auto big = m_peer->WaitForRelay(kMainGame, 101, 10000, before);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->serverData, largest);
}

TEST_F(FrameChannel, TheSceneComesWithItsStatus)
{
    StartLinked();
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, 102).u8(1, 1).bytes), TRUE);
    const Bytes scene = {9, 8, 7, 6, 5};
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 101, scene), TRUE);
    const auto reported = m_peer->WaitForRelay(kMainGame, 200);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->serverData, (Bytes{102, 0, 9, 8, 7, 6, 5})) << "status 102, not looking on, the scene";
}

TEST_F(FrameChannel, TheClientReadsItsSeatAndRecord)
{
    StartLinked();
    m_peer->SendServerMessage(kMainGame, 4);
    const auto seat = m_peer->WaitForRelay(kMainGame, 104);
    ASSERT_TRUE(seat);
    const Bytes& r = seat->serverData;
    ASSERT_EQ(r.size(), 80u);
    EXPECT_EQ(r[0] | (r[1] << 8), kMeChair);
    EXPECT_EQ(r[2] | (r[3] << 8), 2) << "four chairs turn the player to view chair 2";
    EXPECT_EQ(r[4], 0) << "not looking on";
    EXPECT_EQ(r[5], 2) << "seated";
    std::int64_t coins = 0;
    for (int i = 7; i >= 0; --i)
        coins = (coins << 8) | r[8 + i];
    EXPECT_EQ(coins, 123456789);
    EXPECT_EQ(r[16] | (r[17] << 8), u'玩');

    // A status change makes the player ready; a score change its coins.
    EXPECT_EQ(m_peer->Send(3, 2, UserStatusRecord(kMeId, 10, 3, 0)), TRUE);
    EXPECT_EQ(m_peer->Send(3, 3, UserScoreRecord(kMeId, 5, 42, 0)), TRUE);
    const std::size_t before = m_peer->Messages().size();
    m_peer->SendServerMessage(kMainGame, 4);
    const auto changed = m_peer->WaitForRelay(kMainGame, 104, 10000, before);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->serverData[5], 3);
    EXPECT_EQ(changed->serverData[8], 42);
}

TEST_F(FrameChannel, ReadyAndTheCountDown)
{
    StartLinked();
    m_peer->SendServerMessage(kMainGame, 3);
    const auto ready = m_peer->WaitForRelay(kMainFrame, 2);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->serverData.empty());

    m_peer->SendServerMessage(kMainGame, 2);
    const auto first = m_peer->WaitForRelay(kMainGame, 102, 5000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->serverData, Record(10).u16(0, kMeChair).u32(2, 1).u32(6, 77).bytes);
    const auto last = m_peer->WaitFor(
        [](const Received& r) { return r.serverSub == 102 && r.serverData.size() == 10 && r.serverData[2] == 0; },
        5000);
    ASSERT_TRUE(last) << "the count-down reaches 0";
}

TEST_F(FrameChannel, BadMessagesAreRefusedAndChangeNothing)
{
    StartLinked();
    struct Case {
        const char* what;
        std::uint32_t dataWord;
        Bytes bytes;
    };
    auto with = [](Bytes head, const Bytes& data) {
        head.insert(head.end(), data.begin(), data.end());
        return head;
    };
    const std::vector<Case> cases = {
        {"another data word", 2, Head(4, 1, 0)},
        {"a short head", 1, Bytes{1, 0, 6, 0, 4, 0}},
        {"a packet size that lies", 1, Record(8).u16(0, 1).u16(2, 9).u16(4, 4).u16(6, 1).bytes},
        {"another version", 1, Record(8).u16(0, 2).u16(2, 8).u16(4, 4).u16(6, 1).bytes},
        {"server information one byte short", 1, with(Head(2, 1, 187), Bytes(187, 0))},
        {"server information of 0 chairs", 1, with(Head(2, 1, 188), ServerInfoRecord(ServerInfo{kMeId, 0, 3, 1, 1, 1, 0, 0}))},
        {"columns of a wrong size", 1, with(Head(2, 2, 100), Bytes(100, 0))},
        {"columns counting 33", 1, with(Head(2, 2, 1154), Record(1154).u16(0, 33).bytes)},
        {"a user head cut short", 1, with(Head(3, 1, 79), Bytes(79, 0))},
        {"a status of 7 bytes", 1, with(Head(3, 2, 7), Bytes(7, 0))},
        {"a score of 57 bytes", 1, with(Head(3, 3, 57), Bytes(57, 0))},
        {"game start with data", 1, with(Head(3, 4, 1), Bytes{1})},
        {"a game message of 3 bytes", 1, with(Head(1, 2, 3), Bytes{kMainGame, 0, 1})},
        {"a game message of another main", 1, with(Head(1, 2, 4), Record(4).u16(0, 2).u16(2, 1).bytes)},
        {"an unknown main", 1, Head(9, 1, 0)},
        {"an unknown control", 1, Head(4, 9, 0)},
        {"a game message the game refuses", 1, with(Head(1, 2, 4), Record(4).u16(0, kMainGame).u16(2, 5).bytes)},
        {"a chat whose length lies", 1, with(Head(1, 2, 276), with(Record(4).u16(0, kMainFrame).u16(2, 102).bytes, Record(272).u16(12, 3).text(16, u"ab").bytes))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_peer->SendRaw(c.dataWord, c.bytes), FALSE) << c.what;

    // The seat and the record are as before.
    const std::size_t before = m_peer->Messages().size();
    m_peer->SendServerMessage(kMainGame, 4);
    const auto seat = m_peer->WaitForRelay(kMainGame, 104, 10000, before);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->serverData[0], kMeChair);
    EXPECT_EQ(seat->serverData[5], 2);
}

TEST_F(FrameChannel, MessagesFromAnotherWindowAreRefused)
{
    StartLinked();
    CWnd stranger;
    ASSERT_TRUE(stranger.CreateEx(0, u"JvStranger", u"stranger", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    const Bytes packet = [] {
        Bytes p = Head(1, 2, 4);
        const Bytes command = Record(4).u16(0, kMainGame).u16(2, 1).bytes;
        p.insert(p.end(), command.begin(), command.end());
        return p;
    }();
    COPYDATASTRUCT data{1, DWORD(packet.size()), const_cast<std::uint8_t*>(packet.data())};
    EXPECT_EQ(::SendMessage(m_peer->ClientWindow(), WM_COPYDATA, WPARAM(HandleValue(stranger.m_hWnd)),
                            reinterpret_cast<LPARAM>(&data)),
              FALSE);
    stranger.DestroyWindow();
}

TEST_F(FrameChannel, CloseNowEndsTheClientWithoutClosingMessage)
{
    StartLinked();
    EXPECT_EQ(m_peer->Send(4, 2), TRUE);
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code) << "the client is still running";
    EXPECT_EQ(*code, 0u);
    EXPECT_FALSE(m_peer->WaitFor([](const Received& r) { return r.main == 0 && r.sub == 3; }, 200));
    EXPECT_EQ(m_peer->BlockClientWindow(), 0u) << "the client takes its window out of the block";
}

TEST_F(FrameChannel, ClosingTheWindowSendsClosing)
{
    StartLinked();
    ::PostMessage(m_peer->ClientWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(m_peer->WaitFor([](const Received& r) { return r.main == 0 && r.sub == 3; }));
    const auto code = m_peer->WaitForExit(5000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
}

TEST_F(FrameChannel, AClientWhoseLobbyIsGoneCloses)
{
    StartLinked();
    m_peer->CloseRoom();
    const auto code = m_peer->WaitForExit(8000);
    ASSERT_TRUE(code) << "the client outlived its lobby";
}

TEST_F(FrameChannel, AClientWithoutAValidTokenSaysSoAndFails)
{
    const std::vector<std::u16string> lines = {u"", u"/ServerType:5", u"/RoomToken: /ServerType:5",
                                               u"/RoomToken:../etc /ServerType:5", u"/RoomToken:nosuchblock"};
    for (const std::u16string& line : lines) {
        LobbyChannelPeer peer;
        ASSERT_TRUE(peer.StartClient(kClient, line));
        // The client tells the player in a message box; the test closes it.
        HWND box = nullptr;
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return (box = ::FindWindow(nullptr, u"游戏客户端")); }, 20000))
            << "no message for \"" << std::string(line.begin(), line.end()) << "\"";
        ::PostMessage(box, WM_CLOSE, 0, 0);
        const auto code = peer.WaitForExit(10000);
        ASSERT_TRUE(code);
        EXPECT_NE(*code, 0u);
        EXPECT_TRUE(peer.Messages().empty());
    }
}

}

namespace {

// The sound calls change nothing and report failure where no file or no
// audio output exists (as on the test machines), and play where both do.
TEST(GameSound, HarmlessWithoutOutputOrFile)
{
    GameSound sound;
    EXPECT_FALSE(sound.PlayEffect(u"/nonexistent/GAME_START.wav"));
    EXPECT_FALSE(sound.PlayMusic(u"/nonexistent/BACK.mp3", u"gamesound", false));
    EXPECT_FALSE(sound.CloseMusic(u"gamesound"));

    const std::string wav = std::string(JV_TEST_BIN_DIR) + "/tablekit_sound_test.wav";
    {
        // 0.1 s of silence, 8 kHz mono 16-bit.
        Bytes file = Record(44).u32(4, 36 + 1600).u32(16, 16).u16(20, 1).u16(22, 1).u32(24, 8000).u32(28, 16000).u16(32, 2).u16(34, 16)
                         .u32(40, 1600).bytes;
        std::memcpy(file.data(), "RIFF", 4);
        std::memcpy(file.data() + 8, "WAVEfmt ", 8);
        std::memcpy(file.data() + 36, "data", 4);
        file.resize(44 + 1600, 0);
        std::FILE* out = std::fopen(wav.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    const CString path(std::u16string(wav.begin(), wav.end()).c_str());
    EXPECT_EQ(sound.PlayEffect(path), GameSound::HasOutput());
    EXPECT_EQ(sound.PlayMusic(path, u"GameSound", true), GameSound::HasOutput());
    EXPECT_EQ(sound.CloseMusic(u"gamesound"), GameSound::HasOutput()) << "aliases ignore letter case";
    WindowTesting::ProcessPendingMessages();
    std::remove(wav.c_str());
}

}

namespace {

TEST_F(FrameChannel, TypingInTheChatInputAndEnterSendsTheLine)
{
    JV_SKIP_WITHOUT_X_SERVER();
    const XServer& x = XServer::Shared();
    // Only the client runs on X; this program stays headless.
    const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    setenv("DISPLAY", x.Display().toStdString().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const bool started = m_peer->StartClient(kClient);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    ASSERT_TRUE(started);
    ASSERT_TRUE(m_peer->WaitForLink());
    ASSERT_TRUE(m_peer->WaitForRelay(kMainFrame, 1));
    std::string window;
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !(window = xkit::FindWindow("frame test client")).empty(); }, 10000))
        << "the game window is not on the X screen";
    // The chat input: 4 pixels in from the side pane's left edge, 4 above
    // the bottom, 24 high; the client area is 1024 × 738.
    x.Output("mousemove --window " + window + " " + std::to_string(1024 - 240 + 4 + 20) + " " +
           std::to_string(738 - 4 - 12) + " click 1");
    x.Output("type --delay 20 \"hello table\"");
    x.Output("key Return");
    const auto chat = m_peer->WaitForRelay(kMainFrame, 3, 10000);
    ASSERT_TRUE(chat) << "no chat line from the keys";
    const Bytes& record = chat->serverData;
    ASSERT_EQ(record.size(), 272u);
    EXPECT_EQ(record[12], 11) << "the text's length";
    std::u16string text;
    for (int i = 0; i < 11; ++i)
        text.push_back(char16_t(record[16 + 2 * i] | (record[17 + 2 * i] << 8)));
    EXPECT_EQ(text, u"hello table");
    EXPECT_EQ(record[4] | (record[5] << 8), int(kMeId & 0xFFFF)) << "the sender is the player";
}

}

namespace {

std::u16string Utf16(const Bytes& bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(bytes[i] | (bytes[i + 1] << 8)));
    return text;
}

TEST_F(FrameChannel, ChatLinesFromTheServerShowWithTheSendersName)
{
    StartLinked();
    const Bytes chat = Record(272).u32(0, 0x0000FF).u32(4, 7002).u16(12, 5).text(16, u"hello").bytes;
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 102, chat), TRUE);
    const Bytes stranger = Record(272).u32(4, 9999).u16(12, 2).text(16, u"hi").bytes;
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 102, stranger), TRUE);
    m_peer->SendServerMessage(kMainGame, 7);
    const auto pane = m_peer->WaitForRelay(kMainGame, 107);
    ASSERT_TRUE(pane);
    const std::u16string text = Utf16(pane->serverData);
    EXPECT_NE(text.find(u"other：hello"), std::u16string::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(u"hi"), std::u16string::npos);
}

TEST_F(FrameChannel, ALookerOnLearnsWhetherItMayWatch)
{
    m_peer->tableUsers[0].status = 5;   // the player looks on at chair 2
    StartLinked();
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, 101).bytes), TRUE);
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 101, Bytes{1, 2}), TRUE);
    const auto scene = m_peer->WaitForRelay(kMainGame, 200);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->serverData, (Bytes{101, 1, 1, 2})) << "the scene says the player looks on";

    // A rule for another looker-on changes nothing; one for all does.
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 104, Record(8).u32(0, 4242).u8(4, 1).bytes), TRUE);
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 104, Record(8).u32(0, 0).u8(4, 1).bytes), TRUE);
    const auto allowed = m_peer->WaitForRelay(kMainGame, 103);
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->serverData, Bytes{1});
    const std::size_t before = m_peer->Messages().size();
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 104, Record(8).u32(0, kMeId).u8(4, 0).bytes), TRUE);
    const auto forbidden = m_peer->WaitForRelay(kMainGame, 103, 10000, before);
    ASSERT_TRUE(forbidden);
    EXPECT_EQ(forbidden->serverData, Bytes{0});
    EXPECT_EQ(m_peer->SendServerMessage(kMainFrame, 104, Record(7).bytes), FALSE) << "a rule of 7 bytes";
}

}

namespace {

TEST_F(FrameChannel, APlayerAllowsLookersOn)
{
    StartLinked();
    m_peer->SendServerMessage(kMainGame, 8);
    const auto rule = m_peer->WaitForRelay(kMainFrame, 4);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->serverData, (Bytes{0, 0, 0, 0, 1, 0, 0, 0}));
    // The next set-up asks for the scene with looking on allowed.
    const std::size_t before = m_peer->Messages().size();
    m_peer->Send(4, 1);
    const auto request = m_peer->WaitForRelay(kMainFrame, 1, 10000, before);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->serverData, (Bytes{1, 0, 0, 0}));
}

}
