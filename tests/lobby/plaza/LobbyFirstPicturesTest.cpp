// The lobby's list of the pictures it decodes before its logon dialog shows
// (the files its main() hands the picture prefetch) against what it really
// decodes by then: the lobby's own main and libraries, started as a player
// starts it, with the recorder (FirstPicturesRecorder.cpp) in place of the
// prefetch and the cache, so that nothing is decoded ahead and every picture
// is decoded where it is first needed. The skin pictures decoded before the
// first window shows, each at its first decode, must be the list, in the
// list's order, and that window must be the logon dialog.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"

namespace {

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

std::string Lines(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += "  " + path + "\n";
    return text.empty() ? "  (none)\n" : text;
}

TEST(LobbyFirstPictures, TheListNamesThePicturesDecodedBeforeTheLogonDialogShows)
{
    JV_SKIP_WITHOUT_X_SERVER();
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const QString reportPath = folders.filePath("report.txt");
    QProcessEnvironment environment = XServer::Shared().ProgramEnvironment();
    environment.insert(QStringLiteral("JV_SESSION_DIR"), folders.filePath("session"));
    environment.insert(QStringLiteral("JV_CONFIG_DIR"), folders.filePath("config"));
    environment.insert(QStringLiteral("JV_FIRST_PICTURES_REPORT"), reportPath);
    QProcess lobby;
    lobby.setProcessEnvironment(environment);
    lobby.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lobby.start(QStringLiteral(JV_FIRST_PICTURES_LOBBY), {});
    ASSERT_TRUE(lobby.waitForStarted(20000));
    if (!lobby.waitForFinished(60000)) {
        lobby.kill();
        lobby.waitForFinished(10000);
        FAIL() << "the lobby showed no window that finished painting";
    }
    ASSERT_EQ(lobby.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(lobby.exitCode(), 0) << "no report was written";

    const Report report = ReadReport(reportPath.toStdString());
    EXPECT_EQ(report.window, "游戏登录");
    const std::string skins = JV_FIRST_PICTURES_HALL "/Skin/";
    std::vector<std::string> decoded;
    for (std::size_t i = 0; i < std::min(report.beforeShow, report.loaded.size()); ++i) {
        const std::string& path = report.loaded[i];
        if (path.rfind(skins, 0) == 0 && std::find(decoded.begin(), decoded.end(), path) == decoded.end())
            decoded.push_back(path);
    }
    EXPECT_EQ(report.listed, decoded) << "listed:\n" << Lines(report.listed) << "decoded before the first show:\n"
                                      << Lines(decoded);
}

}
