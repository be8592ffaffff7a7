// The hidden photo loaders as the room meets them: found by their titles,
// fed by copy-data, they fetch the photos in turn from the web root into
// the program folder's photo folders, move on past a photo the server does
// not have, let no dripping transfer hold up the photos behind it, and
// empty their queue when the room closes.
#include <filesystem>
#include <fstream>
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "FaceDownLoadL.h"
#include "FaceLoad.h"
#include "Global.h"
#include "IniFile.h"
#include "ScriptPeer.h"
#include "WindowApi.h"
#include "WindowMessages.h"
#include "WindowTestSupport.h"

namespace fs = std::filesystem;

namespace {

void Request(HWND loader, DWORD_PTR command, DWORD userId)
{
    BYTE record[kFaceLoadRequestSize] = {};
    record[20] = BYTE(userId);
    record[21] = BYTE(userId >> 8);
    record[22] = BYTE(userId >> 16);
    record[23] = BYTE(userId >> 24);
    COPYDATASTRUCT data {command, DWORD(sizeof record), record};
    ::SendMessage(loader, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

std::string ProgramFolder()
{
    return CINIFile::GetAppPath().ToUtf8();
}

// One photo server for the whole suite: the common services read their web
// root once, on first use.
class PhotoLoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        m_server = new ScriptPeer;
        m_port = m_server->StartAndReadPort(QStringLiteral("python3"), {QStringLiteral(JV_PHOTO_SERVER)});
        std::ofstream ini(ProgramFolder() + "jolvogame.ini");
        ini << "[Global]\nWEB_BASE_URL=http://127.0.0.1:" << m_port << "\n";
    }
    static void TearDownTestSuite()
    {
        delete m_server;
        m_server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(m_port, 0) << "the photo server did not start";
        fs::remove_all(ProgramFolder() + "Images/Room/logo");
    }

    static inline ScriptPeer* m_server = nullptr;
    static inline int m_port = 0;
};

TEST_F(PhotoLoaderTest, UsersArePhotographedInTurnAndAMissingPhotoIsPassed)
{
    ASSERT_EQ(CGlobal::instance().GetWebBaseAddress(), CString(QString("http://127.0.0.1:%1").arg(m_port).toStdU16String()));
    CFaceDownLoadL large(nullptr);
    CFaceLoad small(nullptr);
    ASSERT_TRUE(large.CreateHidden());
    ASSERT_TRUE(small.CreateHidden());
    EXPECT_FALSE(large.IsWindowVisible());
    HWND found = ::FindWindow(nullptr, u"FACEDOWNLOAD");
    ASSERT_EQ(found, large.m_hWnd);
    ASSERT_EQ(::FindWindow(nullptr, u"FaceLoadDlg"), small.m_hWnd);

    const DownloadRequestFields request = large.RequestFor(12345);
    EXPECT_EQ(request.fileName, CString(u"12345L.BMP"));
    EXPECT_EQ(small.RequestFor(12345).fileName, CString(u"12345S.BMP"));
    EXPECT_TRUE(request.folder.view().ends_with(u"Images/Room/logo/5"));
    EXPECT_TRUE(request.address.view().ends_with(u"/UserFiles/ClientUserPhoto/12345/Big.bmp"));
    EXPECT_TRUE(small.RequestFor(12345).address.view().ends_with(u"/UserFiles/ClientUserPhoto/12345/Small.bmp"));

    for (DWORD user : {12345u, 404u, 23456u})
        Request(found, 1, user);
    Request(small.m_hWnd, 1, 12345);
    EXPECT_EQ(large.QueueLength(), 3);
    const std::string logo = ProgramFolder() + "Images/Room/logo/";
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] { return large.QueueIndex() == 3 && large.RunningTransfers() == 0; }, 20000));
    EXPECT_TRUE(fs::exists(logo + "5/12345L.BMP"));
    EXPECT_FALSE(fs::exists(logo + "4/404L.BMP"));
    EXPECT_TRUE(fs::exists(logo + "6/23456L.BMP"));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return fs::exists(logo + "5/12345S.BMP"); }, 20000));

    // A user who arrives after the queue has run through is photographed
    // too, and so is one who arrives after a user was forgotten.
    Request(found, 1, 34567);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return fs::exists(logo + "7/34567L.BMP"); }, 20000));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return large.QueueIndex() == 4; }, 20000));
    Request(found, 2, 34567);
    Request(found, 1, 45678);
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return fs::exists(logo + "8/45678L.BMP"); }, 20000));
    Request(found, 2, 45678);

    // An unknown command is ignored; the room's close empties the queue.
    Request(found, 7, 1);
    EXPECT_EQ(large.QueueLength(), 3);
    Request(found, 2, 404);
    EXPECT_EQ(large.QueueLength(), 2);
    Request(found, 3, 0);
    EXPECT_EQ(large.QueueLength(), 0);
    EXPECT_EQ(large.QueueIndex(), 0);
    // The hidden windows cannot be closed from the keyboard.
    large.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(large.m_hWnd));
    large.DestroyWindow();
    small.DestroyWindow();
}

// Two users whose photos drip a byte a second hold two transfers; the
// users behind them are photographed meanwhile. The dripping ones are given
// up at the stall limit and leave no photo, so the room draws their faces
// as it does without one.
TEST_F(PhotoLoaderTest, ADrippingServerDelaysNoOtherPhoto)
{
    CFaceDownLoadL large(nullptr);
    ASSERT_TRUE(large.CreateHidden());
    const DWORD users[] = {4000, 12345, 4001, 23456, 34567, 45678, 56789};
    for (DWORD user : users)
        Request(large.m_hWnd, 1, user);
    const std::string logo = ProgramFolder() + "Images/Room/logo/";
    const char* const photos[] = {"5/12345L.BMP", "6/23456L.BMP", "7/34567L.BMP", "8/45678L.BMP", "9/56789L.BMP"};
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            for (const char* photo : photos)
                if (!fs::exists(logo + photo))
                    return false;
            return true;
        },
        20000));
    EXPECT_EQ(large.QueueIndex(), 7);
    EXPECT_EQ(large.RunningTransfers(), 2) << "the two dripping transfers are still under way";

    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return large.RunningTransfers() == 0; }, 40000));
    EXPECT_FALSE(fs::exists(logo + "0/4000L.BMP"));
    EXPECT_FALSE(fs::exists(logo + "1/4001L.BMP"));
    EXPECT_FALSE(fs::exists(logo + "0/4000L.BMP.DTM"));
    large.DestroyWindow();
}

} // namespace
