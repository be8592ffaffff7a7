// A helper program of a test, mostly a scripted server peer that prints
// "PORT n" as its first line once it listens. It is stopped with the object:
// its standard input is closed (the peers that wait for that end by
// themselves) and, when it does not end at once, it is killed.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class ScriptPeer {
public:
    ScriptPeer() = default;
    ScriptPeer(const ScriptPeer&) = delete;
    ScriptPeer& operator=(const ScriptPeer&) = delete;
    ~ScriptPeer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(100))
            m_process.kill();
        m_process.waitForFinished(20000);
    }

    // Starts the program; false when it did not start.
    bool Start(const QString& program, const QStringList& arguments)
    {
        m_process.start(program, arguments);
        return m_process.waitForStarted(20000);
    }
    // Starts the program and reads the port it prints; 0 when either fails.
    int StartAndReadPort(const QString& program, const QStringList& arguments)
    {
        return Start(program, arguments) ? ReadPort() : 0;
    }
    // Kills the program at once (SIGKILL), as a crash or an operator would,
    // and waits for its end.
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(20000);
    }
    // The port of the first line "PORT n"; 0 without one.
    int ReadPort()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
        }
        const QByteArray line = m_process.readLine().trimmed();
        return line.startsWith("PORT ") ? line.mid(5).toInt() : 0;
    }

private:
    QProcess m_process;
};
