// The download service against real peers on 127.0.0.1: Python's file
// server for complete and missing files, a port that refuses, and a port
// that accepts and never answers (to see Release stop a running download).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CString.h"

#include "DownLoadService.h"
#include "HttpFileFetch.h"

#include "TempFolder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Each test places a request with the service, waits in settle until its status leaves running,
// and then compares the target folder with what should be there. The fixture owns the service and
// a temporary folder holding the served file and the target folder. The peers are locals of a
// test, so they are gone before the fixture's destructor releases the service. The size limit is
// tested on FetchToFile directly, because there it is a parameter.
extern char** environ;

namespace {

// Python's http.server serving one folder on a free port of 127.0.0.1.
class FileServer {
public:
    // Starts the server as a child process and learns its port from the child's first output line.
    // A failed pipe, a failed spawn or an unexpected line leaves m_port at 0, so tests check
    // port() before going on.
    explicit FileServer(const std::filesystem::path& folder)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's output goes into the pipe and its error stream, where http.server logs
        // requests, to /dev/null.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string directory = folder.string();
        // Port 0 lets the system choose a free port. The -u switch turns off output buffering;
        // without it the port line could stay in the child's buffer while fgets below waits for
        // it.
        const char* argv[] = {JV_PYTHON, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                              directory.c_str(), nullptr};
        if (::posix_spawn(&m_pid, JV_PYTHON, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        // The parent's copy of the write end has to be closed before the read below. If it stayed
        // open, a child that died without printing would leave fgets blocked instead of giving it
        // end of file.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);

        // The server names its port on its first line: "Serving HTTP on 127.0.0.1 port N (...".
        FILE* stream = ::fdopen(out[0], "r");
        char line[512];
        if (stream && std::fgets(line, sizeof line, stream)) {
            // Six is the length of " port ", so atoi starts at the first digit and stops at the
            // space after the number: "... port 40123 (http" gives 40123.
            const char* mark = std::strstr(line, " port ");
            if (mark)
                m_port = std::atoi(mark + 6);
        }
        if (stream)
            std::fclose(stream);
    }
    // A copy would signal and reap the same process a second time.
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;
    // The wait reaps the child, so the server has ended when the destructor returns. The check for
    // a positive pid matters because kill with -1 would signal all processes the user may signal.
    ~FileServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A socket bound to a free port of 127.0.0.1: listening, it accepts
// connections into its backlog and never answers; not listening, every
// connection to it is refused.
class SilentPort {
public:
    // The address starts zeroed, so bind sees port 0 and picks a free one, which getsockname then
    // reads back. The bound socket keeps the port taken until the destructor closes it, also when
    // it does not listen.
    explicit SilentPort(bool listening)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        // The kernel completes connections waiting in the backlog without a call to accept, so a
        // client gets connected and then waits for a reply.
        if (listening)
            ::listen(m_fd, 8);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    ~SilentPort() { ::close(m_fd); }

    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// copy writes no terminator and stops after MAX_PATH - 1 characters; the zeroed request supplies
// the end of each string. Longer input is cut without notice.
tagDownloadRequest makeRequest(const std::u16string& fileName, const std::u16string& folder, const std::string& address)
{
    tagDownloadRequest request{};
    request.wFlag = 1;
    fileName.copy(request.szFileName, MAX_PATH - 1);
    folder.copy(request.szFolder, MAX_PATH - 1);
    CString(CString::FromUtf8(address)).str().copy(request.szAddress, MAX_PATH - 1);
    return request;
}

class DownLoadService : public testing::Test {
protected:
    DownLoadService()
    {
        std::filesystem::create_directory(m_folder.path() / "served");
        std::filesystem::create_directory(m_folder.path() / "DownLoad");
        m_served.resize(300000);
        // The bytes vary along the file, so lost or swapped data shows in the comparison: indexes
        // 0, 1 and 2 give 0, 221 and 187, and the sequence repeats after 2048 bytes.
        for (std::size_t i = 0; i < m_served.size(); ++i)
            m_served[i] = static_cast<unsigned char>((i * 7919) >> 3);
        m_folder.write("served/client.bin", m_served);
        m_service = new CDownLoadService();
    }
    // A test that releases the service itself sets the pointer to null, which prevents a second
    // Release here.
    ~DownLoadService() override
    {
        if (m_service)
            m_service->Release();
    }

    // The download folder written as the lobby writes it: "%s\DownLoad".
    std::u16string downloadFolder() const { return CString::FromUtf8(m_folder.path().string() + "\\DownLoad").str(); }

    // Waits for the kind's download to end. The bound only keeps a broken
    // service from hanging the run; it asserts nothing about speed.
    DownloadStatus settle(WORD kindId)
    {
        // 12000 waits of 10 ms bound the loop at about two minutes. After that the status returned
        // is still running, which fails the caller's comparison.
        for (int i = 0; i < 12000 && m_service->GetDownloadStatus(kindId) == DOWNLOAD_RUNNING; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_service->GetDownloadStatus(kindId);
    }

    // Tests compare the whole listing instead of looking for one name, so a leftover partial file
    // fails them too.
    std::vector<std::string> downloaded() const { return m_folder.entries("DownLoad"); }

    TempFolder m_folder;
    std::vector<unsigned char> m_served;
    IDownLoadService* m_service = nullptr;
};

TEST_F(DownLoadService, SavesTheWholeFileUnderItsName)
{
    FileServer server(m_folder.path() / "served");
    ASSERT_GT(server.port(), 0);
    // An older copy of the client is replaced.
    m_folder.write("DownLoad/torvane10.EXE", std::string("old"));

    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/client.bin";
    ASSERT_TRUE(m_service->RequestDownload(20025, makeRequest(u"torvane10.EXE", downloadFolder(), address)));
    EXPECT_EQ(settle(20025), DOWNLOAD_COMPLETED);
    EXPECT_EQ(m_service->CountActiveDownloads(), 0u);

    // A single entry means the old copy was replaced and no temporary file stayed beside it.
    EXPECT_EQ(downloaded(), std::vector<std::string>{"torvane10.EXE"});
    EXPECT_EQ(m_folder.read("DownLoad/torvane10.EXE"), m_served);
    auto permissions = std::filesystem::status(m_folder.path() / "DownLoad/torvane10.EXE").permissions();
    // Masking with the three execute bits ignores the read and write bits, which may depend on the
    // umask.
    EXPECT_EQ(permissions & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec | std::filesystem::perms::others_exec),
              std::filesystem::perms::none);
}

// Each address is tried with a new name, which must not appear, and with an existing one, whose
// old content must survive.
TEST_F(DownLoadService, FailuresLeaveTheFolderAsItWas)
{
    FileServer server(m_folder.path() / "served");
    ASSERT_GT(server.port(), 0);
    SilentPort refusing(false);
    ASSERT_GT(refusing.port(), 0);
    m_folder.write("DownLoad/kept.EXE", std::string("old"));

    struct Row {
        const char* name;
        std::string address;
    };
    const Row rows[] = {
        {"missing file (404)", "http://127.0.0.1:" + std::to_string(server.port()) + "/missing.bin"},
        {"refused port", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/client.bin"},
        {"not an HTTP address", "file://" + m_folder.file("served/client.bin")},
    };
    WORD kind = 1;
    for (const Row& row : rows) {
        for (const std::u16string& name : {std::u16string(u"new.EXE"), std::u16string(u"kept.EXE")}) {
            ASSERT_TRUE(m_service->RequestDownload(kind, makeRequest(name, downloadFolder(), row.address))) << row.name;
            EXPECT_EQ(settle(kind), DOWNLOAD_FAILED) << row.name;
            // A fresh kind for each request keeps the status of an earlier failure from being
            // taken for this one's.
            ++kind;
        }
        EXPECT_EQ(downloaded(), std::vector<std::string>{"kept.EXE"}) << row.name;
        EXPECT_EQ(m_folder.read("DownLoad/kept.EXE"), (std::vector<unsigned char>{'o', 'l', 'd'})) << row.name;
    }
}

TEST_F(DownLoadService, AFileLargerThanTheLimitFailsAndLeavesNoFile)
{
    FileServer server(m_folder.path() / "served");
    ASSERT_GT(server.port(), 0);
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port()) + "/client.bin";
    const std::atomic<bool> stop{false};
    const std::string folder = m_folder.file("DownLoad");
    // The limit is inclusive: the 300000-byte file fails at 299999 and completes at 300000.
    EXPECT_EQ(FetchToFile(address, folder, "big.EXE", stop, m_served.size() - 1), FetchOutcome::Failed);
    EXPECT_TRUE(downloaded().empty());
    EXPECT_EQ(FetchToFile(address, folder, "fits.EXE", stop, m_served.size()), FetchOutcome::Completed);
    EXPECT_EQ(downloaded(), std::vector<std::string>{"fits.EXE"});
}

TEST_F(DownLoadService, RefusesRequestsThatWouldLeaveTheFolder)
{
    const std::u16string names[] = {u"../escape.EXE", u"..", u"sub/x.EXE", u"..\\escape.EXE", u"/tmp/x.EXE", u""};
    for (const std::u16string& name : names)
        EXPECT_FALSE(m_service->RequestDownload(9, makeRequest(name, downloadFolder(), "http://127.0.0.1:9/x")));

    tagDownloadRequest unterminated = makeRequest(u"x.EXE", downloadFolder(), "http://127.0.0.1:9/x");
    // Filling the whole array leaves no terminator, so the service has to notice that the text
    // does not end inside it.
    std::fill(std::begin(unterminated.szAddress), std::end(unterminated.szAddress), u'a');
    EXPECT_FALSE(m_service->RequestDownload(9, unterminated));

    // A refused request leaves no trace: its kind has no status, not even a failed one.
    EXPECT_EQ(m_service->GetDownloadStatus(9), DOWNLOAD_NONE);
    EXPECT_EQ(m_service->CountActiveDownloads(), 0u);
    EXPECT_TRUE(downloaded().empty());
    // The top folder is listed as well, since "../escape.EXE" would land there, outside the
    // listing of DownLoad.
    EXPECT_EQ(m_folder.entries(), (std::vector<std::string>{"DownLoad", "served"}));
}

TEST_F(DownLoadService, ReleaseStopsARunningDownloadAndLeavesNoPart)
{
    SilentPort silent(true);
    ASSERT_GT(silent.port(), 0);
    const std::string address = "http://127.0.0.1:" + std::to_string(silent.port()) + "/client.bin";
    ASSERT_TRUE(m_service->RequestDownload(30, makeRequest(u"slow.EXE", downloadFolder(), address)));
    // The peer does not answer, so the download cannot finish between the request and these
    // checks.
    EXPECT_EQ(m_service->GetDownloadStatus(30), DOWNLOAD_RUNNING);
    EXPECT_EQ(m_service->CountActiveDownloads(), 1u);
    // One download per kind at a time.
    EXPECT_FALSE(m_service->RequestDownload(30, makeRequest(u"slow.EXE", downloadFolder(), address)));

    EXPECT_TRUE(m_service->Release());
    m_service = nullptr;
    // The folder is read right after Release returns, so the part must be gone by then and not at
    // some later moment.
    EXPECT_TRUE(downloaded().empty());
}

}
