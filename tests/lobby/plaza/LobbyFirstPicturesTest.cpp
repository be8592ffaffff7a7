// The lobby's list of the pictures it decodes before its logon dialog shows
// (the files its main() hands the picture prefetch) against what it really
// decodes by then: the lobby's own main and libraries, started as a player
// starts it, with the recorder (FirstPicturesRecorder.cpp) in place of the
// prefetch and the cache, so that nothing is decoded ahead and every picture
// is decoded where it is first needed. The skin pictures decoded before the
// first window shows, each at its first decode, must be the list, in the
// list's order, and that window must be the logon dialog.
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FirstPicturesReport.h"
#include "XServer.h"

namespace {

using namespace first_pictures;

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
    const std::vector<std::string> decoded = FirstSkinLoads(report.loaded, skins, report.beforeShow);
    EXPECT_EQ(report.listed, decoded) << "listed:\n" << Lines(report.listed, skins) << "decoded before the first show:\n"
                                      << Lines(decoded, skins);
}

}
