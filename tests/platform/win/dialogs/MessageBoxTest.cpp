// The plain message box: its answers to keys, clicks and the close box,
// its owner, timers flowing while it is open, and a worker's box answered
// on the user-interface thread.
#include <atomic>
#include <functional>
#include <thread>

#include "DialogMessageBox.h"
#include "DialogTestSupport.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

namespace {

// The open box: the active window with this caption.
CWnd* OpenBox(const char16_t* caption)
{
    // Null means that no window is active or that the active one has another caption, so a test
    // can wait on this without mistaking another window for its box.
    CWnd* active = CWnd::GetActiveWindow();
    if (!active)
        return nullptr;
    CString title;
    active->GetWindowText(title);
    return title == caption ? active : nullptr;
}

void Key(UINT key)
{
    WindowTesting::InjectKey(key);
}

// Any timer of this window runs the hook, whatever its id, which lets a test act from inside the
// box's loop.
class OwnerWindow : public CWnd {
public:
    std::function<void()> onTick;

protected:
    void OnTimer(UINT_PTR) override
    {
        if (onTick)
            onTick();
    }
};

// MessageBox does not return until it is answered, so each answer is queued before the call and
// runs from within the box's loop once the box is active.
TEST(MessageBox, AnswersFollowTheButtonsOfTheType)
{
    struct Row {
        const char* name;
        UINT type;
        std::function<void(CWnd& box)> answer;
        int result;
    };
    // A box without a cancel button treats the ways out differently: with OK alone, Escape and the
    // close box give IDOK, while yes/no ignores Escape. That row presses Enter afterwards, and
    // IDYES shows that the box was still open.
    const Row rows[] = {
        {"OK: Enter", MB_OK, [](CWnd&) { Key(VK_RETURN); }, IDOK},
        {"OK: Escape", MB_OK | MB_ICONINFORMATION, [](CWnd&) { Key(VK_ESCAPE); }, IDOK},
        {"OK: the close box", MB_OK, [](CWnd& box) { box.PostMessage(WM_CLOSE); }, IDOK},
        {"OK/cancel: Enter", MB_OKCANCEL, [](CWnd&) { Key(VK_RETURN); }, IDOK},
        {"OK/cancel: Escape", MB_OKCANCEL, [](CWnd&) { Key(VK_ESCAPE); }, IDCANCEL},
        {"OK/cancel: the close box", MB_OKCANCEL, [](CWnd& box) { box.PostMessage(WM_CLOSE); }, IDCANCEL},
        {"yes/no: Enter", MB_YESNO | MB_ICONQUESTION, [](CWnd&) { Key(VK_RETURN); }, IDYES},
        {"yes/no, second default: Enter", MB_YESNO | MB_DEFBUTTON2, [](CWnd&) { Key(VK_RETURN); }, IDNO},
        {"yes/no: Tab, Enter", MB_YESNO, [](CWnd&) { Key(VK_TAB); Key(VK_RETURN); }, IDNO},
        {"yes/no: Escape does nothing", MB_YESNO, [](CWnd&) { Key(VK_ESCAPE); Key(VK_RETURN); }, IDYES},
        {"yes/no: a click on no",
         MB_YESNO, [](CWnd& box) { WindowTesting::Click(box.GetDlgItem(IDNO)->m_hWnd, POINT{3, 3}); }, IDNO},
        {"yes/no/cancel: the close box", MB_YESNOCANCEL, [](CWnd& box) { box.PostMessage(WM_CLOSE); }, IDCANCEL},
        {"retry/cancel: Enter", MB_RETRYCANCEL, [](CWnd&) { Key(VK_RETURN); }, IDRETRY},
        {"abort/retry/ignore, third default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, [](CWnd&) { Key(VK_RETURN); },
         IDIGNORE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The answer refers to the row, which stays valid because MessageBox returns only after
        // the answer has run.
        RunWhen([] { return OpenBox(u"question") != nullptr; }, [&] { row.answer(*OpenBox(u"question")); });
        EXPECT_EQ(MessageBox(nullptr, u"是否继续？", u"question", row.type), row.result);
        // The rows share one caption, so a box left open would be taken for the next row's.
        EXPECT_EQ(OpenBox(u"question"), nullptr);
    }
}

TEST(MessageBox, TheOwnerIsDisabledWhileTheBoxIsOpenAndTimersKeepRunning)
{
    // The owner's timer answers the box from inside its loop after three ticks.
    OwnerWindow owner;
    ASSERT_TRUE(owner.CreateEx(0, u"Owner", u"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, u"Child", u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &owner, 5));
    int ticks = 0;
    bool ownerDisabled = false;
    owner.onTick = [&] {
        // The increment comes first, so each tick is counted, and the comparison with 3 lets Enter
        // be sent only once.
        if (++ticks == 3 && OpenBox(u"timed")) {
            // Read while the box is open, because the owner is enabled again by the time
            // MessageBox returns.
            ownerDisabled = !owner.IsWindowEnabled();
            Key(VK_RETURN);
        }
    };
    owner.SetTimer(1, 5);
    EXPECT_EQ(MessageBox(child.m_hWnd, u"text", u"timed", MB_OKCANCEL), IDOK);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(ownerDisabled) << "the owner is the child's top-level window";
    EXPECT_TRUE(owner.IsWindowEnabled());
    // Destroyed while the variables used by the tick hook still exist: they are declared after the
    // owner and would go before it.
    owner.DestroyWindow();
    WindowTesting::ProcessPendingMessages();
}

TEST(MessageBox, ANullCaptionShowsTheErrorCaption)
{
    bool found = false;
    // Enter is sent only to a box with this caption, so the flag proves that the null caption was
    // replaced.
    RunWhen([] { return OpenBox(u"错误") != nullptr; },
            [&] {
                found = true;
                Key(VK_RETURN);
            });
    EXPECT_EQ(MessageBox(nullptr, u"x", nullptr, MB_OK), IDOK);
    EXPECT_TRUE(found);
}

TEST(MessageBox, AWorkersBoxIsAnsweredOnTheUserInterfaceThread)
{
    // No answer has the value -1, so it marks a box that is still waiting.
    std::atomic<int> answer = -1;
    RunWhen([] { return OpenBox(u"worker") != nullptr; }, [] { Key(VK_TAB); Key(VK_RETURN); });
    std::thread worker([&] { answer = MessageBox(nullptr, u"from a worker", u"worker", MB_YESNO); });
    // This thread has to keep processing messages for the worker's box to open and take the keys,
    // so the join comes only after the answer.
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return answer.load() != -1; }, 20000));
    worker.join();
    EXPECT_EQ(answer.load(), IDNO);
}

}
