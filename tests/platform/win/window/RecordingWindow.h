// A window that records the messages it receives, for the window tests,
// and the headless application every test program of this folder runs in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CWnd.h"
#include "WindowTesting.h"

struct RecordedMessage {
    std::string window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One log shared by the windows of a test, so orders across windows show.
using MessageLog = std::vector<RecordedMessage>;

class RecordingWindow : public CWnd {
public:
    RecordingWindow(std::string name, MessageLog* log) : m_name(std::move(name)), m_log(log) {}

    // Called for every message before the normal handling; returning true
    // takes the message with `*result` as its result.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
    // Called by PreTranslateMessage; returning true takes the message.
    std::function<bool(MSG*)> onPreTranslate;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_log)
            m_log->push_back({m_name, message, wParam, lParam});
        LRESULT result = 0;
        if (onMessage && onMessage(message, wParam, lParam, &result))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (m_log)
            m_log->push_back({"pre:" + m_name, msg->message, msg->wParam, msg->lParam});
        return onPreTranslate && onPreTranslate(msg);
    }

    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    MessageLog* m_log;
};

// The messages of one kind in the log, as "window" names in order.
inline std::vector<std::string> WindowsThatGot(const MessageLog& log, UINT message)
{
    std::vector<std::string> names;
    for (const RecordedMessage& entry : log) {
        if (entry.message == message)
            names.push_back(entry.window);
    }
    return names;
}

inline int CountOf(const MessageLog& log, const std::string& window, UINT message)
{
    int count = 0;
    for (const RecordedMessage& entry : log)
        count += entry.window == window && entry.message == message;
    return count;
}

// Creates the headless application before any test of the program runs.
class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { WindowTesting::HeadlessApplication(); }
};

inline RECT Rect(int x, int y, int width, int height)
{
    return RECT{x, y, x + width, y + height};
}
