/*
 * Tests a combo box through its item calls, its edit field, its notifications and the Qt widget
 * beneath it. Most tests start with `Make`, which creates `combo` with id 400 and four names;
 * unsorted, these are Beijing 0, berlin 1, Boston 2 and Amsterdam 3, and the expected indexes rely
 * on that. Notifications and draw requests collect in `parent`, so tests that need an exact
 * sequence clear them first. The drop-down sequence runs once for each of two styles, with real
 * mouse events sent to the list.
 */
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

#include "CComboBox.h"
#include "CDC.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"

namespace {

class ComboBoxTest : public ControlTest {
protected:
    // Each test picks its own style, so it has to call this before it uses `combo`. A failed
    // ASSERT here ends only this helper and not the test.
    void Make(DWORD style)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 160, 200}, &parent, 400));
        for (const char16_t* name : {u"Beijing", u"berlin", u"Boston", u"Amsterdam"})
            combo.AddString(name);
    }

    CComboBox combo;
};

TEST_F(ComboBoxTest, ItemDataStaysWithItsItemAcrossInsertsAndDeletes)
{
    Make(CBS_DROPDOWNLIST);
    for (int i = 0; i < combo.GetCount(); ++i)
        combo.SetItemData(i, DWORD_PTR(100 + i));
    combo.InsertString(0, u"first");
    // After the insert the order is first, Beijing, berlin, Boston, Amsterdam, so index 2 is
    // berlin with data 101. Its data goes with it, and the new item, which was given none, reads
    // 0.
    combo.DeleteString(2);   // "berlin"
    std::vector<DWORD_PTR> data;
    for (int i = 0; i < combo.GetCount(); ++i)
        data.push_back(combo.GetItemData(i));
    EXPECT_EQ(data, (std::vector<DWORD_PTR>{0, 100, 102, 103}));
    // An index out of range gives -1. Going through the signed LONG widens it to a DWORD_PTR with
    // all bits set.
    EXPECT_EQ(combo.GetItemData(99), DWORD_PTR(LONG(CB_ERR)));
}

TEST_F(ComboBoxTest, FindStringIsACaseBlindPrefixSearchAfterTheStartThatWraps)
{
    Make(CBS_DROPDOWNLIST);
    struct Case {
        int startAfter;
        const char16_t* text;
        int expected;
    };
    // The search begins one past startAfter, so -1 begins at item 0. From 2 it looks at Amsterdam,
    // wraps, and finds Beijing at 0. From 3 it goes through 0, 1 and 2 and then reaches item 3
    // itself, so the start item is tried last.
    for (const Case& c : {Case{-1, u"b", 0}, Case{0, u"B", 1}, Case{1, u"b", 2}, Case{2, u"b", 0},
                          Case{-1, u"BOS", 2}, Case{-1, u"amsterdam", 3}, Case{-1, u"x", CB_ERR},
                          Case{3, u"Amst", 3}}) {
        EXPECT_EQ(combo.FindString(c.startAfter, c.text), c.expected) << int(c.startAfter) << " "
                                                                     << QString::fromUtf16(c.text).toStdString();
    }
    // The exact search still ignores case but wants the whole text, so a prefix that FindString
    // would accept fails here.
    EXPECT_EQ(combo.FindStringExact(-1, u"bost"), CB_ERR);
    EXPECT_EQ(combo.FindStringExact(-1, u"BOSTON"), 2);
}

TEST_F(ComboBoxTest, SortedComboPlacesItemsInOrder)
{
    Make(CBS_DROPDOWNLIST | CBS_SORT);
    std::vector<CString> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        texts.push_back(text);
    }
    // The order ignores case: berlin stands between Beijing and Boston, where a plain comparison
    // of character codes would put it last.
    EXPECT_EQ(texts, (std::vector<CString>{u"Amsterdam", u"Beijing", u"berlin", u"Boston"}));
}

// The edit field's selection as CB_GETEDITSEL tells it (the caret as an
// empty one) and CB_SETEDITSEL sets it, -1 meaning none or the end.
TEST_F(ComboBoxTest, TheEditSelectionIsReadAndSetInTheField)
{
    Make(CBS_DROPDOWN);
    combo.SetWindowText(u"hello world");
    // `set` packs the start in the low word and the end in the high word. In the last case the end
    // is 0xFFFF, which means the end of the text, so "hello world" is selected from 6 to 11.
    const struct {
        LPARAM set;
        DWORD start;
        DWORD end;
    } cases[] = {{MAKELONG(5, 5), 5, 5}, {MAKELONG(0, 5), 0, 5}, {MAKELONG(6, WORD(-1)), 6, 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(combo.SendMessage(CB_SETEDITSEL, 0, c.set), TRUE);
        // 99 is none of the expected values, so a message that leaves the variables unwritten is
        // noticed.
        DWORD start = 99;
        DWORD end = 99;
        const LRESULT both = combo.SendMessage(CB_GETEDITSEL, WPARAM(&start), LPARAM(&end));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        // The result carries the same pair in its two words: 0 to 5 gives 0x00050000.
        EXPECT_EQ(both, LRESULT(MAKELONG(WORD(c.start), WORD(c.end))));
    }
    CComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 160, 200}, &parent, 402));
    // A drop-down list has no edit field, so there is no selection to report.
    EXPECT_EQ(list.SendMessage(CB_GETEDITSEL, 0, 0), CB_ERR);
    list.DestroyWindow();
}

TEST_F(ComboBoxTest, AddingToAnEmptyBoxSelectsNothingAndKeepsTheTypedText)
{
    for (const DWORD style : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)}) {
        SCOPED_TRACE(style);
        CComboBox box;
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 160, 200}, &parent, 401));
        if (style == CBS_DROPDOWN)
            box.SetWindowText(u"typed");
        // A QComboBox makes the first item added to an empty box current by itself, which would
        // also replace the typed text. The control has to undo or prevent that.
        box.AddString(u"first");
        box.AddString(u"second");
        EXPECT_EQ(box.GetCurSel(), CB_ERR);
        CString text;
        box.GetWindowText(text);
        EXPECT_EQ(text, CString(style == CBS_DROPDOWN ? u"typed" : u""));
        box.DestroyWindow();
    }
}

TEST_F(ComboBoxTest, UserSelectionNotifiesAndCodeSelectionDoesNot)
{
    Make(CBS_DROPDOWNLIST);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.SetCurSel(1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // Other notifications are allowed here; the last one just must not be a selection change.
    EXPECT_TRUE(parent.CodesFrom(400).empty() || parent.CodesFrom(400).back() != CBN_SELCHANGE);

    combo.SetFocus();
    // The arrow key stands for the user: it moves the selection from 1 to 2 and, unlike SetCurSel,
    // must notify.
    WindowTesting::InjectKey(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(parent.CodesFrom(400).back(), CBN_SELCHANGE);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Boston"));
}

TEST_F(ComboBoxTest, OwnerDrawnItemsAreDrawnByTheParentInTheListAndTheField)
{
    // Each item is filled with the colour kept as its item data, so a pixel shows which item was
    // drawn.
    parent.onDrawItem = [](const DRAWITEMSTRUCT& item) {
        CDC::FromHandle(item.hDC)->FillSolidRect(&item.rcItem, COLORREF(item.itemData));
    };
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             RECT{10, 10, 160, 200}, &parent, 401));
    // The parent is asked for the item height during creation, before there are any items.
    ASSERT_FALSE(parent.measured.empty());
    EXPECT_EQ(parent.measured.front().type, ODT_COMBOBOX);
    combo.AddString(u"red");
    combo.AddString(u"green");
    combo.SetItemData(0, RGB(255, 0, 0));
    combo.SetItemData(1, RGB(0, 255, 0));
    combo.SetCurSel(1);

    // Draw requests from the setup are dropped, so the last one recorded comes from the grab,
    // which renders the widget at once.
    parent.drawn.clear();
    QImage face = combo.Widget()->grab().toImage();
    ASSERT_FALSE(parent.drawn.empty());
    const DrawnItem& field = parent.drawn.back();
    EXPECT_EQ(field.type, ODT_COMBOBOX);
    EXPECT_EQ(field.itemId, 1u);
    EXPECT_EQ(field.data, DWORD_PTR(RGB(0, 255, 0)));
    // This bit tells the closed field apart from a row of the list; the rows checked further down
    // must not carry it.
    EXPECT_EQ(field.state & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
    EXPECT_EQ(face.pixelColor(face.width() / 3, face.height() / 2), QColor(0, 255, 0));

    // The items of the drop-down list go through the parent too.
    auto* box = qobject_cast<QComboBox*>(combo.Widget());
    ASSERT_NE(box, nullptr);
    combo.ShowDropDown(TRUE);
    WindowTesting::ProcessPendingMessages();
    // Opening the list may already have drawn its rows. Clearing now leaves just the rows drawn by
    // the grab, one request each.
    parent.drawn.clear();
    box->view()->grab();
    combo.ShowDropDown(FALSE);
    std::vector<UINT> items;
    for (const DrawnItem& item : parent.drawn) {
        EXPECT_EQ(item.state & ODS_COMBOBOXEDIT, 0u);
        items.push_back(item.itemId);
    }
    EXPECT_EQ(items, (std::vector<UINT>{0, 1}));
}

}

namespace {

// Clicks row `row` of the open list of `box`, as the user's pointer would.
void ClickListRow(QComboBox& box, int row)
{
    QAbstractItemView* list = box.view();
    // visualRect is given in viewport coordinates, so the events go to the viewport and not to the
    // list itself.
    QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The left button causes both events, but the set of buttons held must be empty on
        // release, because it describes the state after the event.
        QMouseEvent event(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
    WindowTesting::ProcessPendingMessages();
}

// Joins the combo fixture with a DWORD parameter, the style that the test hands to `Make`.
class ComboDropTest : public ComboBoxTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(ComboDropTest, TheListTellsWhenItOpensAndClosesAroundTheChoice)
{
    Make(GetParam());
    combo.SetCurSel(0);
    auto* box = qobject_cast<QComboBox*>(combo.Widget());
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* what;
        int row;   // -1: closed without a choice
        std::vector<UINT> codes;
    };
    // The cases build on each other and must keep this order. The selection starts at 0, so row 2
    // is a change the first time and none the second, which drops CBN_SELCHANGE but keeps
    // CBN_SELENDOK.
    const Case cases[] = {
        {"a new item", 2, {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}},
        {"the same item", 2, {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}},
        {"dismissed", -1, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
    };
    // Keeps just the five codes about the list and the choice, in the order they came, so that
    // other notifications such as focus changes do not disturb the comparison.
    auto dropCodes = [&] {
        std::vector<UINT> codes;
        for (UINT code : parent.CodesFrom(400))
            if (code == CBN_DROPDOWN || code == CBN_CLOSEUP || code == CBN_SELCHANGE || code == CBN_SELENDOK ||
                code == CBN_SELENDCANCEL)
                codes.push_back(code);
        return codes;
    };
    for (const Case& c : cases) {
        parent.notifications.clear();
        combo.ShowDropDown(TRUE);
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(combo.GetDroppedState()) << c.what;
        if (c.row >= 0)
            ClickListRow(*box, c.row);
        else
            combo.ShowDropDown(FALSE);
        WindowTesting::ProcessPendingMessages();
        EXPECT_FALSE(combo.GetDroppedState()) << c.what;
        EXPECT_EQ(dropCodes(), c.codes) << c.what;
    }
    // The dismissed case came last and must leave the earlier choice of row 2 in place.
    EXPECT_EQ(combo.GetCurSel(), 2);
    parent.notifications.clear();
    combo.ShowDropDown(FALSE);
    EXPECT_TRUE(dropCodes().empty()) << "closing a closed list says nothing";
}

INSTANTIATE_TEST_SUITE_P(DropDownAndDropList, ComboDropTest, ::testing::Values(DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)));

}
