// What the fuzz targets of the banker tables' game windows share: the real
// game dialog and its table view, offscreen, linked to the lobby's end of
// the channel in the fuzzer's own process with the player, a banker and
// another player at the table. Each input is a stream of steps, each one
// byte of kind, a u16 word, a u16 length and that many bytes: a scene (the
// frame's status, word's low byte, then the scene record), a game message
// (sub id word), or a user's new score (the word picks the user, the bytes
// give score, game coins and bank), each followed by a repaint of the whole
// view. Amounts are any 64-bit value; the sanitizers end the run on any
// fault. Where the program folder holds no skin (the fuzz tree draws none),
// plain stand-ins of the game's pictures are painted first, so every layer
// of the table draws.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "CWinApp.h"
#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowTesting.h"



namespace table_client_fuzz {

using namespace lobby_peer;

constexpr std::uint32_t kUserIds[3] = {7001, 7002, 7003};
// Steps past these are not read: a round is about as many.
constexpr int kMostSteps = 12;

inline User Seated(std::uint32_t id, std::uint16_t chair, std::u16string name, std::int64_t coins, std::int64_t bank)
{
    User user;
    user.userId = id;
    user.chair = chair;
    user.status = 2;
    user.gameCoins = coins;
    user.bank = bank;
    user.nickname = std::move(name);
    return user;
}

inline std::int64_t ReadAmount(const uint8_t* data, std::size_t size, std::size_t at)
{
    std::int64_t value = 0;
    if (at + 8 <= size)
        std::memcpy(&value, data + at, 8);
    return value;
}

struct StandIn {
    const char* file;
    int width;
    int height;
};
constexpr StandIn kStandIns[] = {
    {"VIEW_FILL.PNG", 16, 16}, {"VIEW_BACK.PNG", 600, 500}, {"WIN_FLAGS.PNG", 80, 20}, {"WIN_FLAGS.bmp", 180, 30},
    {"JETTOM_VIEW.PNG", 390, 30}, {"SCORE_NUMBER.PNG", 130, 20}, {"ME_SCORE_NUMBER.PNG", 110, 16},
    {"SCORE_R.PNG", 100, 12}, {"ScoreInfo.png", 260, 48}, {"Scoretip.png", 230, 48}, {"TimerBack.bmp", 40, 40},
    {"TimerBack.png", 40, 40}, {"ShunMen.PNG", 140, 106}, {"DaoMen.PNG", 140, 106}, {"Qiao.PNG", 140, 106},
    {"DuiMen.PNG", 140, 106}, {"AllLoseFrame.PNG", 600, 120}, {"ME_BANKER.PNG", 270, 60},
    {"CHANGE_BANKER.PNG", 270, 60}, {"NO_BANKER.PNG", 270, 60}, {"RandCard.PNG", 270, 60},
    {"KeepUseCard.PNG", 270, 60}, {"GAME_END.PNG", 200, 120}, {"GAME_CARD.png", 260, 140},
    {"GameStatusTip.png", 400, 30}, {"Banker.bmp", 60, 60}};

inline void PaintStandIns(const char* skinFolder)
{
    const std::filesystem::path folder
        = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Skin" / skinFolder;
    std::filesystem::create_directories(folder);
    for (const StandIn& picture : kStandIns) {
        const std::filesystem::path path = folder / picture.file;
        if (std::filesystem::exists(path))
            continue;
        QImage image(picture.width, picture.height, QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 60, 200));
        QPainter painter(&image);
        for (int x = 0; x < picture.width; x += 10)
            painter.fillRect(x, 0, 5, picture.height, QColor(200, 180, 40));
        painter.end();
        image.save(QString::fromStdString(path.string()));
    }
}

template <typename GameDialog, const char* kSkinFolder>
struct WindowUnderTest {
    WindowUnderTest()
    {
        WindowTesting::HeadlessApplication();
        PaintStandIns(kSkinFolder);
        if (!InstallSessionWindows())
            std::abort();
        peer = std::make_unique<LobbyChannelPeer>();
        peer->serverInfo.userId = kUserIds[0];
        peer->serverInfo.chair = 2;
        peer->serverInfo.chairCount = 8;
        peer->tableUsers = {Seated(kUserIds[0], 2, u"me", 5000000, 300000), Seated(kUserIds[1], 4, u"banker", 90000000, 0),
                            Seated(kUserIds[2], 6, u"other", 2000000, 0)};
        dialog = std::make_unique<GameDialog>();
        auto block = std::make_unique<RoomTokenBlock>();
        if (!peer->Ready() || !dialog->CreateFrame() || !block->Open(CString(peer->Token()))
            || !dialog->LinkRoom(std::move(block)) || !peer->WaitForRelay(kMainFrame, 1))
            std::abort();
        application.m_pMainWnd = dialog.get();
        dialog->ShowWindow(SW_SHOW);
        Paint();
    }
    // A repaint of the whole view, as the window gets it.
    void Paint()
    {
        dialog->View().Invalidate(FALSE);
        dialog->View().UpdateWindow();
    }

    // The program's application object, which the game window asks for
    // its icon and names its main window.
    CWinApp application;
    SessionTestFolder session;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<GameDialog> dialog;
};

inline WORD ReadWord(const uint8_t* data, std::size_t size, std::size_t& at)
{
    if (at + 2 > size) {
        at = size;
        return 0;
    }
    const WORD value = WORD(data[at] | (data[at + 1] << 8));
    at += 2;
    return value;
}


// Every step paints the whole table, so an input costs what a few hundred
// record inputs do: the run stops after 45 seconds when it has not tried
// all its inputs by then.
inline int BoundTheRun(int* argc, char*** argv)
{
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char limit[] = "-max_total_time=45";
    arguments.insert(arguments.begin() + 1, limit);
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
    return 0;
}

template <typename Window>
int RunSteps(const uint8_t* data, size_t size)
{
    // Made once and kept to the end: the window outlives the inputs and
    // goes with the process, not with the static objects' teardown.
    static Window& window = *new Window;
    std::size_t at = 0;
    for (int steps = 0; at < size && steps < kMostSteps; ++steps) {
        const uint8_t kind = data[at++];
        const WORD word = ReadWord(data, size, at);
        std::size_t length = ReadWord(data, size, at);
        if (length > size - at)
            length = size - at;
        if (length > kGameMessageMaxData)
            length = kGameMessageMaxData;
        const Bytes body(data + at, data + at + length);
        at += length;
        switch (kind % 3) {
        case 0:
            window.peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, BYTE(word)).bytes);
            window.peer->SendServerMessage(kMainFrame, 101, body);
            break;
        case 1: window.peer->SendServerMessage(kMainGame, word, body); break;
        default:
            window.peer->Send(Channel::kUser, Channel::kUserScore,
                              UserScoreRecord(kUserIds[word % 3], ReadAmount(body.data(), body.size(), 0),
                                              ReadAmount(body.data(), body.size(), 8),
                                              ReadAmount(body.data(), body.size(), 16)));
            break;
        }
        WindowTesting::ProcessPendingMessages();
        window.Paint();
    }
    return 0;
}

} // namespace table_client_fuzz
