// One step of the web profile test, in a process of its own so that what
// one step leaves in the profile is read back from disk by the next:
//   web_profile_step visit ADDRESS   shows the page until its block is green
//   web_profile_step clear ADDRESS   clears the logon cookies of ADDRESS
// It prints "shown", "cleared" or "not cleared" and ends as the lobby does.
#include <cstdio>
#include <cstring>

#include <QApplication>

#include "CString.h"
#include "WebCookies.h"
#include "WebTestSupport.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    LeaveTheEnvironmentsDisplay();
    QApplication& application = WindowTesting::HeadlessApplication();
    // The application object goes at the end, as the lobby's does: the
    // profile is closed with it and writes its cookies.
    struct EndApplication {
        QApplication& application;
        ~EndApplication() { delete &application; }
    } end{application};
    const CString address(QString::fromUtf8(argv[2]).toStdU16String().c_str());
    if (std::strcmp(argv[1], "clear") == 0) {
        std::puts(ClearHallWebCookies(address) ? "cleared" : "not cleared");
        std::fflush(stdout);
        return 0;
    }
    TestFrame frame;
    frame.CreateFrame(400, 300);
    CHtmlBrower pane;
    pane.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &frame, kTestPaneId);
    pane.Navigate(address);
    const bool shown = ShowsColour(pane, qRgb(0, 255, 0));
    std::puts(shown ? "shown" : "not shown");
    std::fflush(stdout);
    frame.DestroyWindow();
    return shown ? 0 : 1;
}
