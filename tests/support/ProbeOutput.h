// What a probe program says on its standard output, read line by line as
// it comes: the tests that run a probe on their X server wait for its lines
// ("READY", "AT name x y width height", what its windows were given) and
// find the places it says it has on the screen.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>

// A place on the screen the probe said; x and y are -1 when it said none.
struct ProbePlace {
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
};

class ProbeOutput {
public:
    explicit ProbeOutput(QProcess& process) : m_process(process) {}

    // Reads until a line after the last one taken starts with `prefix`;
    // that line, or "" when none came within `limit` ms.
    std::string WaitFor(const std::string& prefix, int limit)
    {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            while (m_next < m_lines.size()) {
                const std::string& line = m_lines[m_next++];
                if (line.rfind(prefix, 0) == 0)
                    return line;
            }
            const int left = limit - int(clock.elapsed());
            if (left <= 0 || !ReadSome(left))
                return std::string();
        }
    }
    // Reads what arrives within `milliseconds`.
    void ReadFor(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds && ReadSome(int(milliseconds - clock.elapsed()))) {
        }
    }
    // The lines after the last one taken; they count as taken.
    std::vector<std::string> TakeRest()
    {
        std::vector<std::string> rest(m_lines.begin() + long(m_next), m_lines.end());
        m_next = m_lines.size();
        return rest;
    }
    // Whether a line not yet taken starts with `prefix`.
    bool Untaken(const std::string& prefix) const
    {
        for (size_t i = m_next; i < m_lines.size(); ++i)
            if (m_lines[i].rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    // Every line so far.
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Every line so far, one a line, for a failure's message.
    std::string Joined() const
    {
        std::string all;
        for (const std::string& line : m_lines)
            all += line + "\n";
        return all;
    }
    // Where the probe last said `name` lies.
    ProbePlace PlaceOf(const std::string& name) const
    {
        ProbePlace place;
        for (const std::string& line : m_lines) {
            if (line.rfind("AT " + name + " ", 0) == 0)
                std::sscanf(line.c_str() + 4 + name.size(), "%d %d %d %d", &place.x, &place.y, &place.width,
                            &place.height);
        }
        return place;
    }

private:
    // Reads the lines that arrive within `limit` ms; false when none did
    // (or the probe has ended).
    bool ReadSome(int limit)
    {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(limit))
            return false;
        while (m_process.canReadLine())
            m_lines.push_back(m_process.readLine().trimmed().toStdString());
        return true;
    }

    QProcess& m_process;
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};
