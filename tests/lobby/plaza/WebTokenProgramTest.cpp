// The web-token logon as a web page starts it: the lobby program, started
// with a token on its command line, asks the test's own check address,
// which refuses it in one of the ways a broken or hostile web server does.
// The lobby shows "由于验证失败，游戏即将退出"; Enter, on the box the lobby
// put before the player, ends the lobby, every time and long before the
// box's own count-down would.
#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"
#include "XTestKit.h"

namespace {

constexpr char kRefusalCaption[] = "由于验证失败，游戏即将退出";

// How the check address answers.
enum class Answer {
    Garbage, // 200 with 5000 random bytes
    Drip,    // 200 whose body comes a byte at a time over two seconds
    Refusal, // 200 with a code that is not "8"
};

// An HTTP server on 127.0.0.1 that answers every request the same way and
// keeps each request's first line.
class CheckServer {
public:
    explicit CheckServer(Answer answer) : m_answer(answer)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~CheckServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    CheckServer(const CheckServer&) = delete;
    CheckServer& operator=(const CheckServer&) = delete;

    int Port() const { return m_port; }
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_requests;
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd wait {m_listener, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            answer(connection);
            ::close(connection);
        }
    }

    void answer(int connection)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            request.append(buffer, size_t(got));
        }
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_requests.push_back(request.substr(0, request.find("\r\n")));
        }
        std::mt19937 random(36);
        std::string body;
        if (m_answer == Answer::Refusal) {
            body = "7,expired";
        } else {
            body.resize(m_answer == Answer::Garbage ? 5000 : 400);
            for (char& byte : body)
                byte = char(random());
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        send(connection, head);
        if (m_answer != Answer::Drip) {
            send(connection, body);
            return;
        }
        for (size_t at = 0; at < body.size() && !m_stop; ++at) {
            send(connection, body.substr(at, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static void send(int connection, const std::string& bytes)
    {
        ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    Answer m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
    std::mutex m_lock;
    std::vector<std::string> m_requests;
};

struct RefusalCase {
    const char* name;
    Answer answer;
};

class WebTokenProgramTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WebTokenProgramTest, EnterOnTheRefusalEndsTheLobby)
{
    JV_SKIP_WITHOUT_X_SERVER();
    CheckServer check(GetParam().answer);
    ASSERT_NE(check.Port(), 0);
    // No logon server listens on port 1: nothing may log on.
    std::ofstream(JV_WEB_TOKEN_HALL "/jolvogame.ini", std::ios::binary | std::ios::trunc)
        << "[System]\nFLASH_PLATFORM=0\nLOGIN_IP_0=127.0.0.1\nLOGON_PORT=1\n"
        << "THIRDPART_INFO_UPDATE_URL=http://127.0.0.1:" << check.Port() << "/check?a=%s&b=%s\n";

    // A refusal that ends the lobby only now and then is met on a later
    // start as often as not.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        QTemporaryDir folders;
        ASSERT_TRUE(folders.isValid());
        QProcessEnvironment environment = XServer::Shared().ProgramEnvironment();
        environment.insert(QStringLiteral("JV_SESSION_DIR"), folders.filePath("session"));
        environment.insert(QStringLiteral("JV_CONFIG_DIR"), folders.filePath("config"));
        QProcess lobby;
        lobby.setProcessEnvironment(environment);
        lobby.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lobby.start(QStringLiteral(JV_WEB_TOKEN_LOBBY), {QStringLiteral("tok1-tok2")});
        ASSERT_TRUE(lobby.waitForStarted(20000));

        // A search of the screen misses windows now and then while others
        // come and go: the box counts as shown once it has been seen.
        std::string box;
        test_wait::WaitUntil(
            [&] { return !(box = xkit::FindWindow(kRefusalCaption)).empty() || lobby.state() != QProcess::Running; },
            60000, 50);
        ASSERT_FALSE(box.empty()) << "no refusal on the screen; the lobby "
                                    << (lobby.state() == QProcess::Running
                                            ? std::string("runs")
                                            : "ended with " + std::to_string(lobby.exitCode())
                                                  + (lobby.exitStatus() == QProcess::CrashExit ? " (crashed)" : ""));
        ASSERT_EQ(check.Requests().size(), size_t(start));
        EXPECT_NE(check.Requests().back().find("/check?a=tok1&b=tok2 "), std::string::npos) << check.Requests().back();

        // Enter once the box has the keyboard, as a player sees it has.
        test_wait::WaitUntil([&] { return XServer::Shared().KeyboardWindow() == std::stoul(box); }, 5000, 50);
        ASSERT_TRUE(XServer::Shared().Run({"key", "Return"}));
        // The box counts down from 8: an end within 3 s is Enter's.
        const bool ended = lobby.waitForFinished(3000);
        EXPECT_TRUE(ended) << "the lobby went on after Enter on the refusal";
        if (!ended) {
            lobby.kill();
            lobby.waitForFinished(10000);
            continue;
        }
        EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(lobby.exitCode(), 0);
    }
    EXPECT_EQ(check.Requests().size(), 3u) << "a start checked its token more than once";
}

INSTANTIATE_TEST_SUITE_P(Answers, WebTokenProgramTest,
                         ::testing::Values(RefusalCase {"RandomBytes", Answer::Garbage},
                                           RefusalCase {"Drip", Answer::Drip},
                                           RefusalCase {"RefusingCode", Answer::Refusal}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
