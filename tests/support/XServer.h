// A private X server for tests that drive programs with real input: Xvfb
// on a display number it picks itself (-displayfd, so test programs running
// side by side never share one), with the XTest extension that xdotool
// uses to press keys and buttons, and a window manager on it as on a
// desktop: openbox, or the one JV_TEST_WINDOW_MANAGER names ("icewm", or
// "none" for a bare server). One server serves the whole test program and
// ends with it. Tests call JV_SKIP_WITHOUT_X_SERVER() first, which skips
// the case with a message saying why when no server can be started.
#pragma once

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class XServer {
public:
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The test program's server, started on first use.
    static XServer& Shared()
    {
        static XServer server;
        return server;
    }

    bool Running() const { return m_pid > 0; }
    // Why the server is not running ("" when it is).
    const std::string& Problem() const { return m_problem; }
    // ":N", for DISPLAY.
    const QString& Display() const { return m_display; }
    const QString& Xdotool() const { return m_xdotool; }
    // The window manager running on the server, "" on a bare server.
    const QString& WindowManager() const { return m_windowManager; }

    // The environment of a program shown on this server: its display and
    // Qt's X11 platform, whatever the test's own environment holds.
    QProcessEnvironment ProgramEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Runs xdotool with these arguments on the server; whether it succeeded.
    bool Run(const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(ProgramEnvironment());
        tool.start(m_xdotool, arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    // Runs xdotool with the arguments written as one command line (quotes
    // group words) and gives the first line it printed, empty when none.
    std::string Output(const std::string& arguments) const
    {
        return FirstLine(OutputOf(m_xdotool, QProcess::splitCommand(QString::fromStdString(arguments))));
    }
    // The same, everything it printed.
    std::string WholeOutput(const std::string& arguments) const
    {
        return OutputOf(m_xdotool, QProcess::splitCommand(QString::fromStdString(arguments)));
    }

    // The window holding the keyboard, as xdotool names windows (a decimal
    // id): the window manager's active window, or the input focus on a bare
    // server; 0 when there is none.
    unsigned long KeyboardWindow() const
    {
        if (m_windowManager.isEmpty())
            return QString::fromStdString(Output("getwindowfocus -f")).toULong();
        const QString line = QString::fromStdString(Property("root", "_NET_ACTIVE_WINDOW"));
        const int mark = line.indexOf(QLatin1String("# 0x"));
        return mark < 0 ? 0 : line.mid(mark + 2).trimmed().toULong(nullptr, 16);
    }

    // What xprop prints of `property` of a window (its id as xdotool gives
    // it, or "root"), such as "WM_TRANSIENT_FOR(WINDOW): window id # 0x...",
    // every line of it; empty when xprop is missing or fails.
    std::string Property(const std::string& window, const std::string& property) const
    {
        QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (xprop.isEmpty())
            return std::string();
        QStringList arguments;
        if (window == "root")
            arguments << QStringLiteral("-root");
        else
            arguments << QStringLiteral("-id") << QString::fromStdString(window);
        arguments << QString::fromStdString(property);
        return OutputOf(xprop, arguments);
    }

    ~XServer()
    {
        for (pid_t pid : {m_windowManagerPid, m_pid}) {
            if (pid <= 0)
                continue;
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }

private:
    XServer() { Start(); }

    void Start()
    {
        QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty()) {
            m_problem = "Xvfb is not installed (scripts/setup installs it), so no X server can be started";
            return;
        }
        if (m_xdotool.isEmpty()) {
            m_problem = "xdotool is not installed (scripts/setup installs it)";
            return;
        }
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            m_problem = "no pipe for the X server's display number";
            return;
        }
        std::string program = xvfb.toStdString();
        std::string displayFd = std::to_string(pipeEnds[1]);
        pid_t pid = ::fork();
        if (pid == 0) {
            // The server goes with the test program, however that ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(pipeEnds[0]);
            ::fcntl(pipeEnds[1], F_SETFD, 0);
            int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            const char* arguments[] = {program.c_str(), "-displayfd", displayFd.c_str(), "-screen", "0",
                                       "1280x1024x24", "-nolisten", "tcp", "+extension", "XTEST", "-noreset",
                                       nullptr};
            ::execv(program.c_str(), const_cast<char* const*>(arguments));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        if (pid < 0) {
            ::close(pipeEnds[0]);
            m_problem = "the X server could not be started";
            return;
        }
        m_pid = pid;
        std::string number;
        pollfd wait{pipeEnds[0], POLLIN, 0};
        while (::poll(&wait, 1, 20000) > 0) {
            char character = 0;
            if (::read(pipeEnds[0], &character, 1) != 1 || character == '\n')
                break;
            number.push_back(character);
        }
        ::close(pipeEnds[0]);
        if (number.empty()) {
            m_problem = "Xvfb started but gave no display number";
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            return;
        }
        m_display = QStringLiteral(":") + QString::fromStdString(number);
        StartWindowManager();
    }

    std::string OutputOf(const QString& program, const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(ProgramEnvironment());
        tool.start(program, arguments);
        if (!tool.waitForFinished(10000))
            return std::string();
        return QString::fromUtf8(tool.readAllStandardOutput()).toStdString();
    }
    static std::string FirstLine(const std::string& output)
    {
        return QString::fromStdString(output).section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
    }

    // Starts the window manager and waits until it manages the screen (it
    // has named its check window on the root window).
    void StartWindowManager()
    {
        QString name = qEnvironmentVariable("JV_TEST_WINDOW_MANAGER", QStringLiteral("openbox"));
        if (name == QLatin1String("none"))
            return;
        QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty()) {
            m_problem = name.toStdString() + " is not installed (scripts/setup installs openbox and icewm)";
            Stop();
            return;
        }
        std::string path = program.toStdString();
        std::string display = m_display.toStdString();
        // Its settings are its defaults, whatever the user's own hold.
        std::string home = "/tmp/jv-test-wm-" + std::to_string(::getpid());
        // openbox names its check window before it has taken over the
        // windows already there; a window mapped in between is never shown.
        // It runs its startup command once it manages the screen.
        const bool openbox = name == QLatin1String("openbox");
        const std::string started = home + "/started";
        ::unlink(started.c_str());
        const std::string startupCommand = "touch " + started;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
            ::setenv("HOME", home.c_str(), 1);
            ::mkdir(home.c_str(), 0700);
            if (openbox)
                ::execl(path.c_str(), path.c_str(), "--startup", startupCommand.c_str(), static_cast<char*>(nullptr));
            else
                ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid < 0) {
            m_problem = "the window manager could not be started";
            Stop();
            return;
        }
        m_windowManagerPid = pid;
        for (int waited = 0; waited < 20000; waited += 50) {
            if (Property("root", "_NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos
                && (!openbox || ::access(started.c_str(), F_OK) == 0)) {
                m_windowManager = name;
                return;
            }
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                m_windowManagerPid = -1;
                break;
            }
            ::usleep(50000);
        }
        m_problem = name.toStdString() + " started but does not manage the screen";
        Stop();
    }

    void Stop()
    {
        for (pid_t* pid : {&m_windowManagerPid, &m_pid}) {
            if (*pid <= 0)
                continue;
            ::kill(*pid, SIGTERM);
            ::waitpid(*pid, nullptr, 0);
            *pid = -1;
        }
    }

    pid_t m_pid = -1;
    pid_t m_windowManagerPid = -1;
    QString m_display;
    QString m_windowManager;
    QString m_xdotool;
    std::string m_problem;
};

// Skips the current test, with the reason, when no X server runs.
#define JV_SKIP_WITHOUT_X_SERVER()                                                             \
    do {                                                                                       \
        if (!XServer::Shared().Running())                                                      \
            GTEST_SKIP() << "no X server for real input: " << XServer::Shared().Problem();     \
    } while (false)
