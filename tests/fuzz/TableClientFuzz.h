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

#include <QImage>
#include <QPainter>

#include "ChannelProtocol.h"
#include "FuzzInput.h"
#include "LinkedGameWindow.h"

namespace table_client_fuzz {

using namespace lobby_peer;

constexpr std::uint32_t kUserIds[3] = {7001, 7002, 7003};
// Steps past these are not read: a round is about as many.
constexpr int kMostSteps = 12;

inline std::int64_t ReadAmount(const std::vector<BYTE>& record, std::size_t at)
{
    std::int64_t value = 0;
    if (at + 8 <= record.size())
        std::memcpy(&value, record.data() + at, 8);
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

// The pictures in place before the window loads them.
struct StandInPictures {
    explicit StandInPictures(const char* skinFolder)
    {
        WindowTesting::HeadlessApplication();
        PaintStandIns(skinFolder);
    }
};

// The player, a banker and another player at a table of eight.
template <typename GameDialog, const char* kSkinFolder>
struct WindowUnderTest : StandInPictures, LinkedGameWindow<GameDialog> {
    WindowUnderTest()
        : StandInPictures(kSkinFolder),
          LinkedGameWindow<GameDialog>(PlayerAt(kUserIds[0], 2, 8),
                                       {TableUser(kUserIds[0], 2, 2, 5000000, 300000, u"me"),
                                        TableUser(kUserIds[1], 4, 2, 90000000, 0, u"banker"),
                                        TableUser(kUserIds[2], 6, 2, 2000000, 0, u"other")})
    {
        this->Paint();
    }
};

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
    static Window& window = *new Window;
    FuzzInput in(data, size);
    for (int steps = 0; !in.empty() && steps < kMostSteps; ++steps) {
        const auto [kind, word, body] = in.step(kGameMessageMaxData);
        switch (kind % 3) {
        case 0:
            window.peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, BYTE(word)).bytes);
            window.peer->SendServerMessage(kMainFrame, 101, body);
            break;
        case 1: window.peer->SendServerMessage(kMainGame, word, body); break;
        default:
            window.peer->Send(Channel::kUser, Channel::kUserScore,
                              UserScoreRecord(kUserIds[word % 3], ReadAmount(body, 0), ReadAmount(body, 8),
                                              ReadAmount(body, 16)));
            break;
        }
        WindowTesting::ProcessPendingMessages();
        window.Paint();
    }
    return 0;
}

} // namespace table_client_fuzz
