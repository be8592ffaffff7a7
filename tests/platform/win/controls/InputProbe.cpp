// A small program on the window layer that the real-input tests start on
// their own X server and drive with xdotool. It prints, one line each and at
// once, where its windows are ("AT name x y width height", screen pixels)
// and what the layer delivered to them, so the test sees input as a program
// meets it. The first argument picks the scene:
//   window   a plain window that prints its mouse and key messages, with a
//            child that asks for the pointer's leave as a skinned button
//            does and prints it ("LEAVE hover");
//   controls a tree, an edit, a list box and a list view, whose notifications,
//            selections and desktop focus are printed;
//   dialog   a main window under a modal dialog with two edits, a tab
//            control and a button that opens a message box.
#include <cstdio>
#include <string>

#include <functional>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include "CButton.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CTabCtrl.h"
#include "CTreeCtrl.h"
#include "CWinApp.h"
#include "ControlMessages.h"
#include "DialogMessageBox.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowLayer.h"

namespace {

void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Utf8(const CString& text)
{
    return QString::fromStdU16String(text.str()).toStdString();
}

// Runs `then` once every shown window is on the screen: a window manager
// maps and places a window a moment after it is shown, and nobody can
// click it before.
void WhenOnScreen(std::function<void()> then)
{
    auto* check = new QTimer(qApp);
    QObject::connect(check, &QTimer::timeout, check, [check, then] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && !window->isExposed())
                return;
        check->deleteLater();
        // The window manager's own moves of a newly mapped window come with
        // its mapping; a moment more lets the window hear of them.
        QTimer::singleShot(200, then);
    });
    check->start(10);
}

void SayPlace(const char* name, CWnd& window)
{
    RECT client;
    window.GetClientRect(&client);
    POINT origin{0, 0};
    window.ClientToScreen(&origin);
    Say(std::string("AT ") + name + " " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
        std::to_string(client.right) + " " + std::to_string(client.bottom));
}

// Prints the mouse and key messages it gets.
class ProbeWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        auto at = [&] { return " " + std::to_string(GET_X_LPARAM(lParam)) + " " + std::to_string(GET_Y_LPARAM(lParam)); };
        switch (message) {
        case WM_LBUTTONDOWN: Say("LBUTTONDOWN" + at()); break;
        case WM_LBUTTONUP: Say("LBUTTONUP" + at()); break;
        case WM_LBUTTONDBLCLK: Say("LBUTTONDBLCLK" + at()); break;
        case WM_RBUTTONDOWN: Say("RBUTTONDOWN" + at()); break;
        case WM_RBUTTONUP: Say("RBUTTONUP" + at()); break;
        case WM_RBUTTONDBLCLK: Say("RBUTTONDBLCLK" + at()); break;
        case WM_MOUSEMOVE:
            // Only moves with the left button held: the drags.
            if (wParam & MK_LBUTTON)
                Say("DRAG" + at());
            break;
        case WM_MOUSEWHEEL: Say("WHEEL " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam))); break;
        case WM_KEYDOWN: Say("KEYDOWN " + std::to_string(wParam)); break;
        case WM_CHAR: Say("CHAR " + std::to_string(wParam)); break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Asks for WM_MOUSELEAVE whenever the pointer moves over it, as the
// skinned buttons do to drop their hover picture.
class HoverWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = m_hWnd;
            TrackMouseEvent(&track);
        } else if (message == WM_MOUSELEAVE) {
            Say("LEAVE hover");
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr UINT kTree = 10;
constexpr UINT kEdit = 11;
constexpr UINT kList = 12;
constexpr UINT kView = 13;

// The parent of the controls scene: prints its controls' notifications,
// and every change of the edit's selection and the list's first row.
class ControlsWindow : public CWnd {
public:
    CTreeCtrl tree;
    CEdit edit;
    CListBox list;
    CListCtrl view;

    void Watch()
    {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [this] {
            if (!edit.m_hWnd)
                return;
            int start = 0, end = 0;
            edit.GetSel(start, end);
            std::string selection = std::to_string(start) + " " + std::to_string(end);
            if (selection != m_selection)
                Say("EDITSEL " + (m_selection = selection));
            int top = list.GetTopIndex();
            if (top != m_top)
                Say("LISTTOP " + std::to_string(m_top = top));
            // The control whose Qt widget has the desktop's focus, which
            // is what Qt's styles draw the focus cue for.
            std::string qtFocus = "none";
            QWidget* focus = QApplication::focusWidget();
            for (auto [name, control] : {std::pair<const char*, CControlWnd*>{"tree", &tree}, {"edit", &edit},
                                         {"list", &list}}) {
                QWidget* widget = control->Widget();
                if (focus && widget && (widget == focus || widget->isAncestorOf(focus)))
                    qtFocus = name;
            }
            if (qtFocus != m_qtFocus)
                Say("QTFOCUS " + (m_qtFocus = qtFocus));
        });
        timer->start(20);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->idFrom == kTree && header->code == NM_DBLCLK)
                Say("TREE DBLCLK " + Utf8(tree.GetItemText(tree.GetSelectedItem())));
            if (header->idFrom == kTree && header->code == NM_CLICK)
                Say("TREE CLICK");
            if (header->idFrom == kView && header->code == NM_DBLCLK)
                Say("VIEW DBLCLK " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem));
        }
        if (message == WM_COMMAND && LOWORD(DWORD(wParam)) == kList && HIWORD(DWORD(wParam)) == LBN_DBLCLK) {
            CString text;
            list.GetText(list.GetCurSel(), text);
            Say("LIST DBLCLK " + Utf8(text));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_selection;
    int m_top = -1;
    std::string m_qtFocus;
};

constexpr UINT kDialogLayout = 7100;
constexpr UINT kFirstEdit = 21;
constexpr UINT kSecondEdit = 22;
constexpr UINT kBoxButton = 23;
constexpr UINT kTabs = 24;

DialogTemplate ProbeDialogLayout()
{
    auto item = [](const char16_t* className, UINT id, DWORD style, RECT rect, const char16_t* text) {
        return DialogItemTemplate{className, id, text, style | WS_VISIBLE, 0, rect};
    };
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    layout.x = 20;
    layout.y = 20;
    layout.width = 200;
    layout.height = 120;
    layout.caption = u"probe dialog";
    layout.items = {
        item(u"Edit", kFirstEdit, WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, {10, 10, 190, 24}, u""),
        item(u"Edit", kSecondEdit, WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, {10, 30, 190, 44}, u""),
        item(u"SysTabControl32", kTabs, WS_TABSTOP, {10, 50, 190, 70}, u""),
        item(u"Button", kBoxButton, WS_TABSTOP | BS_PUSHBUTTON, {10, 90, 60, 104}, u"Box"),
        item(u"Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, {70, 90, 120, 104}, u"OK"),
        item(u"Button", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, {130, 90, 180, 104}, u"Cancel"),
    };
    return layout;
}

class ProbeDialog : public CDialog {
public:
    using CDialog::CDialog;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(kTabs));
        tabs->InsertItem(0, u"first");
        tabs->InsertItem(1, u"second");
        // Placed once on the screen: a dialog's place is final then.
        WhenOnScreen([self = m_hWnd, this] {
            if (!::IsWindow(self))
                return;
            SayPlace("dialog", *this);
            SayPlace("firstedit", *GetDlgItem(kFirstEdit));
            SayPlace("tabs", *GetDlgItem(kTabs));
            SayPlace("box", *GetDlgItem(kBoxButton));
            Say("READY");
        });
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(DWORD(wParam)) == kBoxButton && HIWORD(DWORD(wParam)) == BN_CLICKED) {
            Say("BOX OPEN");
            int answer = AfxMessageBox(u"probe message", MB_OK);
            Say("BOX " + std::to_string(answer));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

    void OnOK() override
    {
        CString first, second;
        GetDlgItemText(kFirstEdit, first);
        GetDlgItemText(kSecondEdit, second);
        Say("EDITS " + Utf8(first) + "|" + Utf8(second));
        CDialog::OnOK();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->idFrom == kTabs && header->code == TCN_SELCHANGE)
                Say("TAB " + std::to_string(static_cast<CTabCtrl*>(GetDlgItem(kTabs))->GetCurSel()));
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Says which top-level window is active, whenever that changes.
void WatchActivation()
{
    auto* timer = new QTimer(qApp);
    auto last = std::make_shared<std::string>("-");
    QObject::connect(timer, &QTimer::timeout, [last] {
        CWnd* active = CWnd::FromHandlePermanent(::GetActiveWindow());
        std::string name = "none";
        if (active) {
            CString title;
            active->GetWindowText(title);
            name = Utf8(title);
        }
        if (name != *last)
            Say("ACTIVE " + (*last = name));
    });
    timer->start(20);
}

class ProbeApp : public CWinApp {
public:
    // The message boxes' caption.
    ProbeApp() : CWinApp(u"probe box") {}
    std::string scene;

    BOOL InitInstance() override
    {
        RegisterStandardControls();
        if (scene == "window") {
            auto* window = new ProbeWindow;
            window->CreateEx(0, u"ProbeWindow", u"probe window", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0);
            m_pMainWnd = window;
            auto* hover = new HoverWindow;
            hover->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, {300, 200, 380, 280}, window, 1);
            WhenOnScreen([window, hover] {
                SayPlace("window", *window);
                SayPlace("hover", *hover);
                Say("READY");
            });
            return TRUE;
        }
        if (scene == "controls") {
            auto* window = new ControlsWindow;
            window->CreateEx(0, u"ProbeControls", u"probe controls", WS_POPUP | WS_VISIBLE, 100, 100, 600, 300, nullptr, 0);
            m_pMainWnd = window;
            window->tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES, {10, 10, 190, 290}, window, kTree);
            for (const char16_t* name : {u"north server", u"south server", u"east server"})
                window->tree.InsertItem(name);
            window->edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, {200, 10, 400, 34}, window, kEdit);
            window->edit.SetWindowText(u"alpha beta gamma");
            window->list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, {410, 10, 590, 150},
                                window, kList);
            for (int row = 0; row < 60; ++row)
                window->list.AddString(QStringLiteral("row %1").arg(row).toStdU16String().c_str());
            window->view.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, {200, 50, 400, 290}, window, kView);
            window->view.InsertColumn(0, u"name", LVCFMT_LEFT, 150);
            for (const char16_t* name : {u"first table", u"second table", u"third table"})
                window->view.InsertItem(window->view.GetItemCount(), name);
            window->Watch();
            WhenOnScreen([window] {
                SayPlace("tree", window->tree);
                SayPlace("edit", window->edit);
                SayPlace("list", window->list);
                SayPlace("view", window->view);
                Say("READY");
            });
            return TRUE;
        }
        if (scene == "dialog") {
            RegisterDialogTemplate(kDialogLayout, ProbeDialogLayout());
            auto* window = new CWnd;
            window->CreateEx(0, u"ProbeMain", u"probe main", WS_POPUP | WS_VISIBLE, 50, 50, 700, 500, nullptr, 0);
            m_pMainWnd = window;
            WatchActivation();
            QTimer::singleShot(0, [window] {
                ProbeDialog dialog(kDialogLayout, window);
                Say("DIALOG " + std::to_string(dialog.DoModal()));
                ExitProgram(0);
            });
            return TRUE;
        }
        return FALSE;
    }
};

ProbeApp g_application;

}

int main(int argc, char** argv)
{
    g_application.scene = argc > 1 ? argv[1] : "";
    return AfxWinMain(argc, argv);
}
