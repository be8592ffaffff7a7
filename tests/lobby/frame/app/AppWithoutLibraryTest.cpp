// Start-up from a program folder without the support library: the one
// start-up message, no frame, and the redirection is undone at exit.
#include <set>

#include <QTimer>

#include <gtest/gtest.h>

#include "GamePlazaApp.h"
#include "LobbyHallTestSupport.h"
#include "Messagedlg.h"
#include "ScrollBarRedirection.h"

#include "Global.h"

namespace {

TEST(AppWithoutLibraryTest, ShowsTheStartupMessageOnceAndMakesNoFrame)
{
    WriteLobbyIni("FLASH_PLATFORM=0\n");
    std::set<HWND> boxes;
    CString shownText;
    QTimer answer;
    // InitInstance waits in the modal message box, so the answer has to come from this timer,
    // started before the application is made.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        HWND window = FindWindow(nullptr, CGlobal::instance().GetMessageCaption());
        if (!window || boxes.count(window))
            return;
        // Recorded before the type check, so any window with the caption counts once, however many
        // ticks see it; a size of 1 below therefore means a single message.
        boxes.insert(window);
        auto* box = dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window));
        ASSERT_NE(box, nullptr);
        shownText = box->GetText();
        box->EndDialog(IDOK);
    });
    answer.start(1);

    CGamePlazaApp application;
    EXPECT_FALSE(application.InitInstance());
    answer.stop();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(shownText, CString(u"游戏广场初始化失败，程序即将退出！"));
    EXPECT_EQ(FindPlazaFrame(), nullptr);
    EXPECT_EQ(application.m_pMainWnd, nullptr);

    // Called even though InitInstance failed, because the scroll bar redirection still has to be
    // undone; the count must come back to 0.
    application.ExitInstance();
    EXPECT_EQ(CountScrollBarRedirections(), 0);
}

}
