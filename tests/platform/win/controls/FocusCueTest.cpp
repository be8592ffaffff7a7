// Every control that takes the focus shows it: the picture of a focused
// control differs from the same control with the focus elsewhere (an
// owner-drawn tab control marks the focus over what its owner drew), and an
// owner-drawn button is drawn with ODS_FOCUS while it has the focus.
#include <functional>
#include <memory>

#include "CButton.h"
#include "CComboBox.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CSliderCtrl.h"
#include "CTabCtrl.h"
#include "CTreeCtrl.h"
#include "ControlTestSupport.h"

namespace {

constexpr UINT kControl = 100;
constexpr UINT kOther = 101;
// Leaves the area around (300, 300) free for the button that takes the focus away, so that button
// never covers the control being captured.
constexpr RECT kPlace{10, 10, 210, 110};

std::unique_ptr<CWnd> MakeListBox(CWnd& parent)
{
    auto list = std::make_unique<CListBox>();
    list->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, kPlace, &parent, kControl);
    list->AddString(u"first");
    list->AddString(u"second");
    // Selected before any picture is taken, so the selected row is the same in all of them and the
    // focus is what changes.
    list->SetCurSel(0);
    return list;
}

std::unique_ptr<CWnd> MakeTree(CWnd& parent)
{
    auto tree = std::make_unique<CTreeCtrl>();
    tree->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, kPlace, &parent, kControl);
    // InsertItem's handle goes straight to SelectItem, so "north" is already selected when the
    // first picture is taken.
    tree->SelectItem(tree->InsertItem(u"north"));
    tree->InsertItem(u"south");
    return tree;
}

std::unique_ptr<CWnd> MakeListView(CWnd& parent)
{
    auto view = std::make_unique<CListCtrl>();
    view->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, kPlace, &parent, kControl);
    view->InsertColumn(0, u"name", LVCFMT_LEFT, 150);
    view->InsertItem(0, u"north");
    view->InsertItem(1, u"south");
    return view;
}

std::unique_ptr<CWnd> MakeComboBox(CWnd& parent)
{
    auto combo = std::make_unique<CComboBox>();
    // For a combo box the rectangle's height includes the opened list, which is why it is taller
    // than the closed control needs.
    combo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {10, 10, 210, 200}, &parent, kControl);
    combo->AddString(u"first");
    combo->SetCurSel(0);
    return combo;
}

std::unique_ptr<CWnd> MakeSlider(CWnd& parent)
{
    auto slider = std::make_unique<CSliderCtrl>();
    slider->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 210, 40}, &parent, kControl);
    return slider;
}

// The style picks the kind of button: push button, check box, radio button or owner-drawn.
std::unique_ptr<CWnd> MakeButton(CWnd& parent, DWORD style)
{
    auto button = std::make_unique<CButton>();
    button->Create(u"Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, {10, 10, 110, 40}, &parent, kControl);
    return button;
}

// With TCS_OWNERDRAWFIXED the parent is asked to draw the tabs. The test sets no onDrawItem, so
// the parent paints nothing and a visible cue has to come from the control itself.
std::unique_ptr<CWnd> MakeTabs(CWnd& parent, DWORD style)
{
    auto tabs = std::make_unique<CTabCtrl>();
    tabs->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, kPlace, &parent, kControl);
    tabs->InsertItem(0, u"first");
    tabs->InsertItem(1, u"second");
    return tabs;
}

class FocusCueTest : public ControlTest {};

TEST_F(FocusCueTest, AFocusedControlLooksFocused)
{
    // A factory rather than a finished control, because each control is created on the fixture's
    // parent only when its turn comes.
    struct Row {
        const char* name;
        std::function<std::unique_ptr<CWnd>(CWnd&)> make;
    };
    const Row rows[] = {
        {"list box", MakeListBox},
        {"tree", MakeTree},
        {"list view", MakeListView},
        {"drop-down list", MakeComboBox},
        {"slider", MakeSlider},
        {"push button", [](CWnd& parent) { return MakeButton(parent, BS_PUSHBUTTON); }},
        {"check box", [](CWnd& parent) { return MakeButton(parent, BS_AUTOCHECKBOX); }},
        {"radio button", [](CWnd& parent) { return MakeButton(parent, BS_AUTORADIOBUTTON); }},
        {"tab control", [](CWnd& parent) { return MakeTabs(parent, 0); }},
        {"owner-drawn tab control", [](CWnd& parent) { return MakeTabs(parent, TCS_OWNERDRAWFIXED); }},
    };
    for (const Row& row : rows) {
        // Adds the row's name to any failure in this pass, since all rows share the same checks.
        SCOPED_TRACE(row.name);
        std::unique_ptr<CWnd> control = row.make(parent);
        CButton other;
        ASSERT_TRUE(other.Create(u"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {300, 300, 380, 330}, &parent, kOther));
        // The baseline needs the focus on another control of the same parent. Handling the pending
        // messages lets the repaint finish before the picture is taken.
        other.SetFocus();
        WindowTesting::ProcessPendingMessages();
        QImage unfocused = WindowTesting::CaptureWindow(control->m_hWnd);
        control->SetFocus();
        WindowTesting::ProcessPendingMessages();
        // Without this, a control that refused the focus would fail below as one that shows no
        // cue.
        ASSERT_EQ(CWnd::GetFocus(), control.get());
        QImage focused = WindowTesting::CaptureWindow(control->m_hWnd);
        EXPECT_NE(focused, unfocused) << "nothing shows the focus";
        other.SetFocus();
        WindowTesting::ProcessPendingMessages();
        // The pictures are compared pixel by pixel, so the control must return exactly to its
        // first look, not merely lose the cue.
        EXPECT_EQ(WindowTesting::CaptureWindow(control->m_hWnd), unfocused) << "the cue stays after the focus left";
        // The next row uses the same parent and the same two ids, so both windows have to be gone
        // before it starts.
        control->DestroyWindow();
        other.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }
}

TEST_F(FocusCueTest, AnOwnerDrawnButtonIsDrawnWithTheFocusItHas)
{
    std::unique_ptr<CWnd> button = MakeButton(parent, BS_OWNERDRAW);
    CButton other;
    ASSERT_TRUE(other.Create(u"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {300, 300, 380, 330}, &parent, kOther));
    // Searches from the newest drawing backwards and skips other controls, so it gives the state
    // of the button's latest drawing.
    auto lastState = [&] {
        for (auto it = parent.drawn.rbegin(); it != parent.drawn.rend(); ++it) {
            if (it->id == kControl)
                return it->state;
        }
        return UINT(-1);
    };
    button->SetFocus();
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(lastState() & ODS_FOCUS);
    other.SetFocus();
    // The redraw that follows the focus change has to reach the parent first; otherwise the latest
    // record could still be the focused one.
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(lastState() & ODS_FOCUS);
}

}
