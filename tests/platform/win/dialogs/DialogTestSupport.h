// What the dialog tests share: the headless application, small test
// controls registered for the "Button" and "Edit" classes (they answer
// WM_GETDLGCODE as real ones do, keep a check state and report clicks), a
// dialog that records the commands it gets, fresh template ids, and a way
// to act from inside a modal loop.
#pragma once

#include <functional>
#include <vector>

#include <QTimer>

#include <gtest/gtest.h>

#include "CDialog.h"
#include "ControlRegistry.h"
#include "ControlMessages.h"
#include "WindowState.h"
#include "WindowTesting.h"

constexpr DWORD kTestDefaultPushButton = 0x0001;
constexpr DWORD kTestAutoCheckBox = 0x0003;
constexpr DWORD kTestAutoRadio = 0x0009;
constexpr DWORD kTestMultiLine = 0x0004;
constexpr UINT kTestGetCheck = 0x00F0;
constexpr UINT kTestSetCheck = 0x00F1;
constexpr UINT kTestSetStyle = 0x00F4;
constexpr UINT kTestSetSelection = 0x00B1;

class TestControl : public CWnd {
public:
    int check = 0;
    int selectAllCount = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETDLGCODE: return LRESULT(DialogCode(reinterpret_cast<const MSG*>(lParam)));
        case kTestGetCheck: return check;
        case kTestSetCheck: check = int(wParam); return 0;
        case kTestSetStyle: ModifyStyle(0x000F, DWORD(wParam) & 0x000F); return 0;
        case kTestSetSelection: ++selectAllCount; return 0;
        case WM_LBUTTONUP:
            if (IsButton())
                GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), LPARAM(HandleValue(m_hWnd)));
            return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }

private:
    bool IsButton() const { return State() && State()->className == u"Button"; }

    UINT DialogCode(const MSG* msg) const
    {
        DWORD type = GetStyle() & 0x000F;
        if (IsButton()) {
            if (type == kTestDefaultPushButton)
                return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (type == 0)
                return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return DLGC_BUTTON | (type == kTestAutoRadio ? DLGC_RADIOBUTTON : 0);
        }
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if ((GetStyle() & kTestMultiLine) && msg && msg->message == WM_KEYDOWN && msg->wParam == 0x0D)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
};

// A dialog that keeps every command it gets instead of ending.
class RecordingDialog : public CDialog {
public:
    using CDialog::CDialog;

    std::vector<int> commands;
    int initCount = 0;
    int shownCount = 0;
    BOOL initResult = TRUE;
    std::function<void(RecordingDialog&)> onInit;
    std::function<void(RecordingDialog&, UINT_PTR)> onTimer;
    bool recordOnly = true;

    BOOL OnInitDialog() override
    {
        ++initCount;
        CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return initResult;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(DWORD(wParam)));
        return recordOnly ? TRUE : CDialog::OnCommand(wParam, lParam);
    }

    void OnShowWindow(BOOL show, UINT status) override
    {
        shownCount += show ? 1 : 0;
        CDialog::OnShowWindow(show, status);
    }

    void OnTimer(UINT_PTR id) override
    {
        if (onTimer)
            onTimer(*this, id);
    }
};

// A template id not used before in this program.
inline UINT RegisterTestTemplate(DialogTemplate layout)
{
    static UINT next = 50000;
    UINT id = next++;
    EXPECT_TRUE(RegisterDialogTemplate(id, std::move(layout)));
    return id;
}

inline DialogItemTemplate Item(const char16_t* className, UINT id, DWORD style, RECT rect, const char16_t* text = u"")
{
    return DialogItemTemplate{className, id, text, style | WS_VISIBLE, 0, rect};
}

// Runs `action` once `ready` holds, checking from inside whatever loop is
// running (a modal dialog's loop included). What the two use must outlive
// the wait: use it only where `ready` comes true in the test.
inline void RunWhen(std::function<bool()> ready, std::function<void()> action)
{
    QTimer::singleShot(1, [ready, action] {
        if (ready())
            action();
        else
            RunWhen(ready, action);
    });
}

// The headless application, and the test controls in the registry.
class DialogTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        RegisterControlClass<TestControl>(u"Button");
        RegisterControlClass<TestControl>(u"Edit");
    }
};
