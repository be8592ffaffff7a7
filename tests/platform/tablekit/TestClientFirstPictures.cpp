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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

struct Report {
    std::string window;
    std::vector<std::string> listed;
    std::vector<std::string> loaded;
    std::size_t beforeShow = 0;
};

Report ReadReport(const std::string& path)
{
    Report report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("window ", 0) == 0)
            report.window = line.substr(7);
        else if (line.rfind("listed ", 0) == 0)
            report.listed.push_back(line.substr(7));
        else if (line.rfind("loaded ", 0) == 0)
            report.loaded.push_back(line.substr(7));
        else if (line.rfind("shown ", 0) == 0)
            report.beforeShow = std::stoul(line.substr(6));
    }
    return report;
}

// The skins' pictures among the loads, each at its first load.
std::vector<std::string> FirstSkinLoads(const std::vector<std::string>& loaded, const std::string& skins)
{
    std::vector<std::string> first;
    for (const std::string& path : loaded) {
        if (path.rfind(skins, 0) == 0 && std::find(first.begin(), first.end(), path) == first.end())
            first.push_back(path);
    }
    return first;
}

std::string Lines(const std::vector<std::string>& paths, const std::string& skins)
{
    std::string text;
    for (const std::string& path : paths)
        text += "  " + path.substr(skins.size()) + "\n";
    return text.empty() ? "  (none)\n" : text;
}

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
        const std::vector<std::string> loaded = FirstSkinLoads(report.loaded, skins);
        EXPECT_EQ(report.listed, loaded) << "listed:\n" << Lines(report.listed, skins)
                                         << "decoded by the end of the first paint (" << report.beforeShow
                                         << " decodes of any file before the show):\n" << Lines(loaded, skins);
    }
    unsetenv("JV_FIRST_PICTURES_REPORT");
    std::remove(reportPath.c_str());
}

}
