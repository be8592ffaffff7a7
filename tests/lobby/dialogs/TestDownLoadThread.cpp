// The photo loaders' download thread against a real HTTP server on
// loopback: photos that exist are saved under their name, a page, a short
// answer, an error status or a transfer that breaks off leave no file
// behind (and no temporary one), an existing photo is replaced only by a
// complete copy, the folder is made level by level, a file name that would
// leave the folder is refused, a length one byte above the limit writes
// nothing, a server that answers far more than a photo or redirects
// without end costs a bounded number of bytes and requests, one that drips
// is given up, and the progress holds for large counts.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <QString>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DownLoadThread.h"
#include "ScriptPeer.h"

namespace fs = std::filesystem;

namespace {

class DownLoadThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new ScriptPeer;
        port = server->StartAndReadPort(QStringLiteral("python3"), {QStringLiteral(JV_PHOTO_SERVER)});
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(port, 0) << "the photo server did not start";
        ASSERT_TRUE(m_folder.isValid());
    }

    // Fetches the photo of `user` into `folder` under `name`; the final state.
    DWORD Fetch(int user, const std::string& folder, const std::string& name, tagDownloadStatus* status = nullptr)
    {
        m_request.address = CString(QString("http://127.0.0.1:%1/UserFiles/ClientUserPhoto/%2/Big.bmp")
                                        .arg(port)
                                        .arg(user)
                                        .toStdU16String());
        m_request.folder = CString(QString::fromStdString(folder).toStdU16String());
        m_request.fileName = CString(QString::fromStdString(name).toStdU16String());
        m_thread.SetRequest(&m_request);
        EXPECT_TRUE(m_thread.StartThead());
        m_sawReceiving = false;
        m_sawTemporary = false;
        const std::string temporary = folder + "/" + name + ".DTM";
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_thread.IsRuning() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_sawReceiving = m_sawReceiving || m_thread.State() == PHOTO_RECEIVING;
            m_sawTemporary = m_sawTemporary || fs::exists(temporary);
        }
        tagDownloadStatus seen;
        m_thread.GetStatus(seen);
        if (status)
            *status = seen;
        return seen.state;
    }

    std::string Folder() const { return m_folder.path().toStdString(); }
    // What the server counted for its endless answers: {requests, bytes}.
    static std::pair<long long, long long> ServerCounts()
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (!socket.waitForConnected(5000))
            return {-1, -1};
        socket.write("GET /counts HTTP/1.0\r\n\r\n");
        while (socket.waitForReadyRead(5000)) {
        }
        const QByteArray answer = socket.readAll();
        const QList<QByteArray> words = answer.mid(answer.indexOf("\r\n\r\n") + 4).split(' ');
        return words.size() == 4 ? std::pair{words[1].toLongLong(), words[3].toLongLong()} : std::pair{-1LL, -1LL};
    }
    static size_t Files(const std::string& folder)
    {
        size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    static inline ScriptPeer* server = nullptr;
    static inline int port = 0;
    QTemporaryDir m_folder;
    DownloadRequestFields m_request;
    CDownLoadThread m_thread;
    // Whether the last fetch was seen receiving, or its temporary file.
    bool m_sawReceiving = false;
    bool m_sawTemporary = false;
};

TEST_F(DownLoadThreadTest, APhotoIsSavedUnderItsNameInAFolderMadeLevelByLevel)
{
    const std::string folder = Folder() + "/Images/Room/logo/5";
    tagDownloadStatus status;
    EXPECT_EQ(Fetch(12345, folder, "12345L.BMP", &status), PHOTO_FINISHED);
    EXPECT_EQ(status.percent, 100);
    EXPECT_EQ(status.text, CString(u"下载完成"));
    std::ifstream saved(folder + "/12345L.BMP", std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_EQ(body.substr(0, 20), "BM photo 12345 Big..");
    EXPECT_EQ(body.size(), 60u);
    EXPECT_EQ(Files(Folder()), 1u);
}

TEST_F(DownLoadThreadTest, WhatIsNotAPhotoFailsWithCode3AndLeavesNoFile)
{
    const struct {
        int user;
        const char* what;
    } cases[] = {{404, "an HTML page"}, {405, "a DOCTYPE page"}, {21, "21 bytes"}, {999, "an error status"}};
    for (const auto& c : cases) {
        tagDownloadStatus status;
        EXPECT_EQ(Fetch(c.user, Folder(), "photo.BMP", &status), PHOTO_FAILED) << c.what;
        EXPECT_EQ(status.text, CString(u"Error Code：3")) << c.what;
        EXPECT_EQ(Files(Folder()), 0u) << c.what;
    }
}

TEST_F(DownLoadThreadTest, TheShortestPhotoAndOneBeginningWithCapitalTagsAreSaved)
{
    EXPECT_EQ(Fetch(22, Folder(), "22.BMP"), PHOTO_FINISHED);
    EXPECT_EQ(fs::file_size(Folder() + "/22.BMP"), 22u);
    EXPECT_EQ(Fetch(406, Folder(), "406.BMP"), PHOTO_FINISHED);
    EXPECT_TRUE(fs::exists(Folder() + "/406.BMP"));
}

TEST_F(DownLoadThreadTest, ATransferThatBreaksOffKeepsTheOldPhotoAndLeavesNoHalfFile)
{
    {
        std::ofstream old(Folder() + "/777L.BMP");
        old << "the old photo";
    }
    tagDownloadStatus status;
    EXPECT_EQ(Fetch(777, Folder(), "777L.BMP", &status), PHOTO_FAILED);
    EXPECT_EQ(status.text, CString(u"Error Code：1"));
    std::ifstream kept(Folder() + "/777L.BMP");
    std::string body((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(body, "the old photo");
    EXPECT_FALSE(fs::exists(Folder() + "/777L.BMP.DTM"));
    // A complete copy replaces it.
    EXPECT_EQ(Fetch(888, Folder(), "777L.BMP"), PHOTO_FINISHED);
    EXPECT_EQ(fs::file_size(Folder() + "/777L.BMP"), 100000u);
}

TEST_F(DownLoadThreadTest, ANameThatWouldLeaveTheFolderIsRefused)
{
    for (const char* name : {"../outside.BMP", "a/b.BMP", "..", ""}) {
        EXPECT_EQ(Fetch(12345, Folder() + "/inner", name), PHOTO_FAILED) << name;
    }
    EXPECT_FALSE(fs::exists(Folder() + "/outside.BMP"));
    EXPECT_EQ(Files(Folder()), 0u);
}

TEST_F(DownLoadThreadTest, AnAnswerLargerThanAPhotoOrEndlessRedirectsCostBoundedBytesAndRequests)
{
    tagDownloadStatus status;
    EXPECT_EQ(Fetch(1000, Folder(), "1000L.BMP", &status), PHOTO_FAILED) << "300 MB is no photo";
    EXPECT_EQ(status.text, CString(u"Error Code：3"));
    EXPECT_EQ(Files(Folder()), 0u);
    // A request's own limit below the length refuses it.
    m_request.mostBytes = 99999;
    EXPECT_EQ(Fetch(888, Folder(), "888L.BMP"), PHOTO_FAILED) << "a limit below the length refuses it";
    m_request.mostBytes = kMostPhotoBytes;
    EXPECT_EQ(Fetch(1001, Folder(), "1001L.BMP"), PHOTO_FAILED) << "a redirect to itself";
    EXPECT_EQ(Files(Folder()), 0u);
    const auto [requests, bytes] = ServerCounts();
    EXPECT_LE(requests, 1 + 1 + 5) << "one huge answer, a first request and five redirects";
    EXPECT_GE(requests, 2);
    EXPECT_LT(bytes, 64LL << 20) << "what the server got to send before the lobby hung up";
}

// A file of exactly the most bytes a download takes is saved; one byte
// more is refused from its length alone: no temporary file is made and
// nothing received, and the refusal says the transfer could not begin. The
// photos' own limit, and a request's.
TEST_F(DownLoadThreadTest, ALengthOneByteAboveTheLimitWritesNothingAndFailsWithCode3)
{
    const struct {
        std::uint64_t mostBytes;
        int user;
        bool saved;
    } cases[] = {{kMostPhotoBytes, 8388608, true}, {kMostPhotoBytes, 8388609, false}, {2000, 2000, true},
                 {2000, 2001, false}};
    static_assert(kMostPhotoBytes == 8388608);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        m_request.mostBytes = c.mostBytes;
        const std::string name = std::to_string(c.user) + "L.BMP";
        tagDownloadStatus status;
        const DWORD state = Fetch(c.user, Folder(), name, &status);
        if (c.saved) {
            EXPECT_EQ(state, PHOTO_FINISHED);
            EXPECT_EQ(fs::file_size(Folder() + "/" + name), std::uint64_t(c.user));
            fs::remove(Folder() + "/" + name);
        } else {
            EXPECT_EQ(state, PHOTO_FAILED);
            EXPECT_EQ(status.text, CString(u"Error Code：3"));
            EXPECT_FALSE(m_sawReceiving);
            EXPECT_FALSE(m_sawTemporary);
        }
        EXPECT_EQ(Files(Folder()), 0u);
    }
}

// An answer that goes on past its length ends at the length: no more than
// the length, which the limit held, is ever written.
TEST_F(DownLoadThreadTest, BytesPastTheLengthAreNotTaken)
{
    m_request.mostBytes = 2000;
    EXPECT_EQ(Fetch(3000, Folder(), "3000L.BMP"), PHOTO_FINISHED);
    EXPECT_EQ(fs::file_size(Folder() + "/3000L.BMP"), 2000u);
}

// A server that drips its answer a byte a second is given up once the
// transfer has brought too little for the stall time, long before the
// answer would end, and the photo kept from before stays.
TEST_F(DownLoadThreadTest, ADrippingAnswerIsGivenUpAtItsStallTimeAndKeepsTheOldPhoto)
{
    {
        std::ofstream old(Folder() + "/4000L.BMP");
        old << "the old photo";
    }
    m_request.stalledSeconds = 2;
    tagDownloadStatus status;
    EXPECT_EQ(Fetch(4000, Folder(), "4000L.BMP", &status), PHOTO_FAILED);
    EXPECT_FALSE(m_thread.IsRuning()) << "still fetching a 60-byte answer dripped over a minute";
    std::ifstream kept(Folder() + "/4000L.BMP");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "the old photo");
    EXPECT_EQ(Files(Folder()), 1u) << "no temporary file is left";
}

TEST(DownLoadProgress, PercentHoldsFor32BitCounts)
{
    EXPECT_EQ(CDownLoadThread::Percent(0, 0), 0);
    EXPECT_EQ(CDownLoadThread::Percent(99'999'999, 100'000'000), 99);
    EXPECT_EQ(CDownLoadThread::Percent(4'000'000'000u, 4'294'967'295u), 93);
    EXPECT_EQ(CDownLoadThread::Percent(100'000'000, 100'000'000), 100);
}

} // namespace
