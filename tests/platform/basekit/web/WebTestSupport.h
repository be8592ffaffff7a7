// What the web view's tests share: a frame to hold the view, pixel counts
// of the embedded page, and a stand-in desktop opener.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "CWnd.h"
#include "HtmlBrower.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

constexpr UINT kTestPaneId = 300;

// The web engine's threads run until the application object is destroyed,
// which the headless test application never is, so at the program's end
// they would race the exit handlers (and now and then crash in them). Once
// the engine has started, the program ends at once when it exits, with the
// run's result, before any exit handler or static destructor runs.
inline void EndAtOnceWhenTheProgramExits()
{
    static const bool registered = [] {
        std::atexit([] {
            std::fflush(nullptr);
            ::_exit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
        });
        return true;
    }();
    (void)registered;
}

// The web tests draw the engine's pages in software, whatever display the
// environment names: the offscreen platform would make its GL contexts on
// that X server, another program's, which may be busy or go away during
// the run (the engine then stalls, or the program ends with the lost
// connection). Called before the application is made.
inline void LeaveTheEnvironmentsDisplay()
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

class TestFrame : public CWnd {
public:
    BOOL CreateFrame(int width, int height)
    {
        return CreateEx(0, u"JvWebTestFrame", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    }
};

// The pixels of `colour` (0xRRGGBB, within a small tolerance) among every
// second pixel of every second row of the image.
inline int CountColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            count += std::abs(qRed(pixel) - qRed(colour)) < 8 && std::abs(qGreen(pixel) - qGreen(colour)) < 8 &&
                     std::abs(qBlue(pixel) - qBlue(colour)) < 8;
        }
    return count;
}

// Pages paint a little after they load: the page's grab is polled until
// it shows at least `pixels` sampled pixels of `colour`.
inline bool ShowsColour(CHtmlBrower& pane, QRgb colour, int pixels = 4000, int limit = 15000)
{
    return WindowTesting::ProcessUntil(
        [&] {
            QWidget* page = pane.PageWidget();
            return page && CountColour(page->grab().toImage(), colour) >= pixels;
        },
        limit);
}

// A desktop opener that writes the address it is given into a file.
class RecordingOpener {
public:
    explicit RecordingOpener(const std::filesystem::path& folder) : m_record(folder / "opened"), m_script(folder / "opener")
    {
        std::ofstream(m_script) << "#!/bin/sh\nprintf '%s' \"$1\" > " << m_record.string() << ".part && mv "
                                << m_record.string() << ".part " << m_record.string() << "\n";
        ::chmod(m_script.c_str(), 0700);
        setenv("JV_URL_OPENER", m_script.c_str(), 1);
    }
    ~RecordingOpener() { unsetenv("JV_URL_OPENER"); }

    // The address given, once the opener ran; empty after `limit` ms.
    std::string Opened(int limit = 5000) const
    {
        WindowTesting::ProcessUntil([&] { return std::filesystem::exists(m_record); }, limit);
        std::stringstream text;
        text << std::ifstream(m_record).rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_record;
    std::filesystem::path m_script;
};
