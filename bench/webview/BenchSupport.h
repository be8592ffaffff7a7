// What the web view's benchmark programs share: a page server on
// 127.0.0.1, the first-paint poll and the memory of a process tree.
#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>

// Answers every request with a white page holding a red block.
class BlockPageServer {
public:
    BlockPageServer()
    {
        // Port 0 lets the system pick a free port, which the address methods read back with
        // serverPort().
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    // The request path alone picks the body: "GET /blank3" gets the page without
                    // the block, and other paths get the red one.
                    socket->setProperty("blank", request.startsWith("GET /blank"));
                    const QByteArray body = socket->property("blank").toBool()
                        ? QByteArray("<html><body style='background:white'><p>blank</p></body></html>")
                        : QByteArray("<html><body style='margin:0;background:white'><div style='width:200px;"
                                     "height:100px;background:red'></div><p>page</p></body></html>");
                    // With no-store, a repeated address is fetched again rather than painted from
                    // the cache.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                                  "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\n\r\n" + body);
                    // disconnectFromHost() first lets the pending bytes go out; the disconnected
                    // signal then deletes the socket.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Address(int page) const
    {
        return QStringLiteral("http://127.0.0.1:%1/page%2").arg(m_server.serverPort()).arg(page);
    }
    // A white page without the block.
    QString BlankAddress(int page) const
    {
        return QStringLiteral("http://127.0.0.1:%1/blank%2").arg(m_server.serverPort()).arg(page);
    }

private:
    QTcpServer m_server;
};

// Samples every fourth pixel of the 200 by 100 block in both directions, so a fully painted block
// counts 50 * 25 = 1250. The colour limits leave room for slight rendering differences. A smaller
// image is sampled only as far as it reaches.
inline int RedPixels(QWidget* shown)
{
    const QImage image = shown->grab().toImage();
    int red = 0;
    for (int y = 0; y < 100 && y < image.height(); y += 4)
        for (int x = 0; x < 200 && x < image.width(); x += 4) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
        }
    return red;
}

// Starts a load and waits until `widget` shows no red block (at most 20 s).
inline void WaitUntilBlank(const std::function<QWidget*()>& widget, const std::function<void()>& start)
{
    QElapsedTimer timer;
    timer.start();
    start();
    while (timer.elapsed() < 20000) {
        // The page server's sockets live on this event loop too, so the wait must keep processing
        // events or the page would never be answered.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        // The widget is asked for on each pass because it may not exist until the load has begun.
        // Waiting for zero red samples keeps the old block from ending the next timing at once.
        if (QWidget* shown = widget(); shown && RedPixels(shown) == 0)
            return;
    }
}

// Milliseconds from `start` until `widget`'s grab shows the red block (-1
// after 20 s).
inline double MillisecondsToRedBlock(const std::function<QWidget*()>& widget, const std::function<void()>& start)
{
    QElapsedTimer timer;
    timer.start();
    // The clock already runs here, so whatever `start` does synchronously, such as creating the
    // view, is part of the result.
    start();
    while (timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QWidget* shown = widget();
        // More than 1000 of the 1250 samples means over four fifths of the block is painted.
        if (shown && RedPixels(shown) > 1000)
            return double(timer.nsecsElapsed()) / 1e6;
    }
    return -1;
}

// The proportional set size of this process and every process below it
// (the engine's helpers), in MB.
inline double TreeMemoryMegabytes()
{
    std::vector<std::pair<int, int>> processes;   // pid, parent
    if (DIR* folder = opendir("/proc")) {
        while (dirent* entry = readdir(folder)) {
            // Names that are not numbers, such as "self", become 0 and are skipped.
            const int pid = std::atoi(entry->d_name);
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            // The command name stands in parentheses and may itself hold spaces or a ')', so
            // parsing resumes after the last one: "12 (a) b) S 7" gives state S and parent 7. A
            // process that has ended meanwhile yields no text and is skipped.
            const size_t close = text.rfind(')');
            if (close == std::string::npos)
                continue;
            char state = 0;
            int parent = 0;
            std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent);
            processes.emplace_back(pid, parent);
        }
        closedir(folder);
    }
    // The list grows while it is walked, which reaches descendants at any depth: from 10, the
    // pairs (20, 10) and (30, 20) add 20, then 30. Indexing stays valid when push_back
    // reallocates.
    std::vector<int> tree{getpid()};
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : processes)
            if (parent == tree[i])
                tree.push_back(pid);
    // Proportional size divides shared pages among their users, so summing over the tree does not
    // count them once per process. The colon in "Pss:" keeps out longer names such as "Pss_Anon:".
    // A process whose file can't be read adds nothing.
    double kilobytes = 0;
    for (int pid : tree) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string line;
        while (std::getline(rollup, line))
            if (line.rfind("Pss:", 0) == 0)
                kilobytes += std::atof(line.c_str() + 4);
    }
    return kilobytes / 1024.0;
}
