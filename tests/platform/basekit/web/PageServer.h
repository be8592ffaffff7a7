// A small HTTP server on 127.0.0.1 for the web view's tests, run on the
// test's own event loop: each path answers with a page from the table, a
// path marked `hang` is taken and never answered, one marked `drop` is
// closed without an answer, and every request's
// path and Cookie header are kept.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QTcpServer>
#include <QTcpSocket>

struct ServedRequest {
    std::string path;
    std::string cookies;
};

class PageServer {
public:
    struct Page {
        Page(std::string pageBody = "", std::string headers = "", bool never = false, bool broken = false)
            : body(std::move(pageBody)), extraHeaders(std::move(headers)), hang(never), drop(broken) {}
        std::string body;
        std::string extraHeaders;   // "Set-Cookie: ...\r\n"
        bool hang = false;
        bool drop = false;   // the connection is closed without an answer
    };

    // On `port` when it is free, else on any free port.
    explicit PageServer(quint16 port = 0)
    {
        if (!port || !m_server.listen(QHostAddress::LocalHost, port))
            m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    if (socket->property("hanging").toBool())
                        ++m_hangsEnded;
                    socket->deleteLater();
                });
            }
        });
    }

    void Add(const std::string& path, Page page) { m_pages[path] = std::move(page); }
    std::string Address(const std::string& path = "") const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }
    const std::vector<ServedRequest>& Requests() const { return m_requests; }
    int CountOf(const std::string& path) const
    {
        int count = 0;
        for (const ServedRequest& request : m_requests)
            count += request.path == path;
        return count;
    }
    int HangsEnded() const { return m_hangsEnded; }

private:
    void Read(QTcpSocket* socket)
    {
        QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
        socket->setProperty("buffer", buffer);
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        socket->setProperty("buffer", QByteArray());
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        ServedRequest request;
        request.path = requestLine.value(1).toStdString();
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("cookie:"))
                request.cookies = line.mid(7).trimmed().toStdString();
        m_requests.push_back(request);
        std::string path = request.path.substr(0, request.path.find('?'));
        auto found = m_pages.find(path);
        if (found != m_pages.end() && found->second.hang) {
            socket->setProperty("hanging", true);
            return;
        }
        if (found != m_pages.end() && found->second.drop) {
            socket->abort();
            return;
        }
        std::string response;
        if (found == m_pages.end()) {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            response = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n" +
                       found->second.extraHeaders + "Content-Length: " + std::to_string(found->second.body.size()) +
                       "\r\nConnection: close\r\n\r\n" + found->second.body;
        }
        socket->write(response.data(), qint64(response.size()));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<std::string, Page> m_pages;
    std::vector<ServedRequest> m_requests;
    int m_hangsEnded = 0;
};

// A page of one colour with a block of another in its top left corner.
inline std::string BlockPage(const char* background, const char* block, const std::string& extra = "")
{
    return std::string("<html><head><title>t</title></head><body style='margin:0;background:") + background +
           "'><div id=block style='width:200px;height:100px;background:" + block + "'></div>" + extra +
           "</body></html>";
}
