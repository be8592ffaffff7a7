// Each game client's list of the pictures its first paint draws (the files
// its main() hands the picture prefetch to have decoded before the window is
// shown) against what its window really decodes up to the end of its first
// paint: the client's own main and libraries, started the way the room
// starts it against the lobby's end of the channel, with the recorder
// (FirstPicturesRecorder.cpp) in place of the prefetch and the cache, so
// that nothing is decoded ahead and every picture is decoded where it is
// first needed. The pictures of the program folder's skins that the window
// decodes by then, each at its first decode, must be the list, in the
// list's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FirstPicturesReport.h"
#include "LobbyChannelPeer.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowTesting.h"

namespace {

struct Client {
    const char* program;
    std::uint16_t kindId;
};
const Client kClients[] = {{"torvane10", 20025}, {"studpoker", 10001}, {"duotiles12", 10021},
                           {"twocard10", 20025}, {"carrowel10", 20025}, {"pellucine10", 10012}};

using namespace first_pictures;

TEST(ClientFirstPictures, EachListNamesThePicturesItsFirstPaintDraws)
{
    WindowTesting::HeadlessApplication();
    SessionTestFolder folder;
    ASSERT_TRUE(InstallSessionWindows());
    const std::string hall = JV_FIRST_PICTURES_HALL;
    const std::string skins = hall + "/Skin/";
    const std::string reportPath = std::string(JV_TEST_BIN_DIR) + "/first_pictures_report.txt";
    setenv("JV_FIRST_PICTURES_REPORT", reportPath.c_str(), 1);
    for (const Client& client : kClients) {
        SCOPED_TRACE(client.program);
        std::remove(reportPath.c_str());
        lobby_peer::LobbyChannelPeer room;
        ASSERT_TRUE(room.Ready());
        room.serverInfo.kindId = client.kindId;
        const std::string program = hall + "/first_pictures_" + client.program;
        ASSERT_TRUE(room.StartClient(std::u16string(program.begin(), program.end())));
        const auto code = room.WaitForExit(30000);
        if (!code)
            room.KillClient();
        ASSERT_EQ(code, std::optional<DWORD>(0)) << "no window was shown";
        const Report report = ReadReport(reportPath);
        // The client says ready to its room before its game window shows; a
        // box shown before that would be no game window.
        EXPECT_FALSE(room.Messages().empty()) << "\"" << report.window << "\" was shown before the client spoke to its room";
        const std::vector<std::string> loaded = FirstSkinLoads(report.loaded, skins, report.loaded.size());
        EXPECT_EQ(report.listed, loaded) << "listed:\n" << Lines(report.listed, skins)
                                         << "decoded by the end of the first paint (" << report.beforeShow
                                         << " decodes of any file before the show):\n" << Lines(loaded, skins);
    }
    unsetenv("JV_FIRST_PICTURES_REPORT");
    std::remove(reportPath.c_str());
}

}
