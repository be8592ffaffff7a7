/*
 * Checks a list box through its CListBox calls, the codes and draw requests its parent records,
 * and the QListWidget behind it. Each test first calls Make with the style it is about, since the
 * style decides whether the list notifies, sorts, allows several selections or leaves drawing to
 * the parent. Unlike a click, Make doesn't focus the list. The owner-drawn tests depend on
 * ParentWindow's callbacks, which must be set before the list is filled or painted.
 */
#include <vector>

#include <QListWidget>

#include "CDC.h"
#include "CListBox.h"
#include "ControlTestSupport.h"

namespace {

class ListBoxTest : public ControlTest {
protected:
    void Make(DWORD style)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 210, 210}, &parent, 500));
    }
    // The names are out of order and of mixed case, so sorting and searching show whether they
    // ignore case. Unsorted, the indexes run from Oak at 0 to birch at 3.
    void AddNames()
    {
        for (const char16_t* name : {u"Oak", u"ash", u"Elm", u"birch"})
            list.AddString(name);
    }
    // The centre of item `index` in the list's client area.
    POINT ItemCentre(int index)
    {
        auto* view = qobject_cast<QListWidget*>(list.Widget());
        EXPECT_NE(view, nullptr);
        QRect rect = view->visualItemRect(view->item(index));
        // visualItemRect is relative to the viewport, while clicks and grabbed pictures use the
        // whole widget, so the point is mapped across any frame between them.
        QPoint centre = view->viewport()->mapTo(view, rect.center());
        return POINT{centre.x(), centre.y()};
    }

    CListBox list;
};

TEST_F(ListBoxTest, UserSelectionAndDoubleClickNotifyOnlyWithNotifyStyle)
{
    Make(LBS_NOTIFY);
    AddNames();
    // A selection made by code is not reported, even with LBS_NOTIFY.
    list.SetCurSel(0);
    EXPECT_TRUE(parent.CodesFrom(500).empty());

    WindowTesting::Click(list, ItemCentre(2));
    EXPECT_EQ(list.GetCurSel(), 2);
    // The click first brings the focus and then changes the selection, and the codes arrive in
    // that order.
    EXPECT_EQ(parent.CodesFrom(500), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));

    // The second press of a double click arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN,
    // and its release follows.
    WindowTesting::InjectMouse(list, WM_LBUTTONDBLCLK, ItemCentre(2), MK_LBUTTON);
    WindowTesting::InjectMouse(list, WM_LBUTTONUP, ItemCentre(2));
    EXPECT_EQ(parent.CodesFrom(500).back(), LBN_DBLCLK);

    CListBox quiet;
    ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, RECT{300, 10, 500, 210}, &parent, 501));
    quiet.AddString(u"one");
    quiet.AddString(u"two");
    WindowTesting::Click(quiet, POINT{20, 5});
    // The click does select the first row; without LBS_NOTIFY the parent hears neither of that nor
    // of the focus.
    EXPECT_EQ(quiet.GetCurSel(), 0);
    EXPECT_TRUE(parent.CodesFrom(501).empty());
}

TEST_F(ListBoxTest, SortedListKeepsDataWithItsItemAndSearchesByPrefix)
{
    Make(LBS_SORT);
    AddNames();
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.push_back(text);
        list.SetItemData(i, DWORD_PTR(10 * i));
    }
    EXPECT_EQ(texts, (std::vector<CString>{u"ash", u"birch", u"Elm", u"Oak"}));
    // "cedar" sorts between birch and Elm, so Elm moves from 2 to 3 and must take its data, 20,
    // along.
    EXPECT_EQ(list.AddString(u"cedar"), 2);
    EXPECT_EQ(list.GetItemData(3), DWORD_PTR(20));
    // A start of -1 searches from the first item, and the upper-case "B" still finds birch.
    EXPECT_EQ(list.FindString(-1, u"B"), 1);
    EXPECT_EQ(list.SelectString(-1, u"el"), 3);
    EXPECT_EQ(list.GetCurSel(), 3);
    // DeleteString returns the number of items left, four of five. Birch moves up to index 0 and
    // keeps its 10.
    EXPECT_EQ(list.DeleteString(0), 4);
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(10));
    EXPECT_EQ(list.GetText(99, nullptr), LB_ERR);
}

TEST_F(ListBoxTest, SeveralSelectionsAreSetOneByOneOrAllAtOnce)
{
    Make(LBS_MULTIPLESEL);
    AddNames();
    // SetCurSel is for single-selection lists and is refused here; SetSel does the work instead.
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);
    list.SetSel(1);
    list.SetSel(3);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_TRUE(list.GetSel(3));
    EXPECT_FALSE(list.GetSel(0));
    // Index -1 stands for all items, while an index past the end, such as 9 below, is an error.
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
    list.SetSel(-1, TRUE);
    EXPECT_EQ(list.GetSelCount(), 4);
    EXPECT_EQ(list.SetSel(9), LB_ERR);
}

TEST_F(ListBoxTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent)
{
    // The parent draws every item in a colour made from its data.
    parent.onDrawItem = [](const DRAWITEMSTRUCT& item) {
        CDC* dc = CDC::FromHandle(item.hDC);
        dc->FillSolidRect(&item.rcItem, COLORREF(item.itemData));
    };
    parent.itemHeight = [](ULONG_PTR data) { return data == RGB(0, 0, 255) ? 30u : 18u; };
    Make(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
        int index = list.AddString(u"x");
        list.SetItemData(index, colour);
        // The string is added before its data is set, so the height that depends on the data is
        // given explicitly afterwards, in the low word of lParam.
        list.SendMessage(LB_SETITEMHEIGHT, WPARAM(index), MAKELPARAM(int(parent.itemHeight(colour)), 0));
    }
    list.SetCurSel(1);
    EXPECT_EQ(list.GetItemHeight(1), 30);

    // Rendering the widget into a picture makes the list ask the parent to draw its items, which
    // fills `parent.drawn`.
    QImage shown = list.Widget()->grab().toImage();
    bool sawSelected = false;
    for (const DrawnItem& item : parent.drawn) {
        EXPECT_EQ(item.type, ODT_LISTBOX);
        EXPECT_EQ(item.from, list.m_hWnd);
        if (item.itemId == 1) {
            EXPECT_EQ(item.data, DWORD_PTR(RGB(0, 0, 255)));
            // Accumulated over all drawings, because item 1 may also have been drawn before it was
            // selected. Item 0 was never selected, so none of its drawings may carry the flag.
            sawSelected = sawSelected || (item.state & ODS_SELECTED);
        } else {
            EXPECT_EQ(item.state & ODS_SELECTED, 0u);
        }
    }
    EXPECT_TRUE(sawSelected);
    auto* view = qobject_cast<QListWidget*>(list.Widget());
    QPoint second = view->viewport()->mapTo(view, view->visualItemRect(view->item(1)).center());
    // Blue at the centre of item 1 shows that the parent's painting reached the list's own
    // surface.
    EXPECT_EQ(shown.pixelColor(second), QColor(0, 0, 255));
}

TEST_F(ListBoxTest, OwnerDrawnListWithoutStringsKeepsTheValuesAsData)
{
    Make(LBS_OWNERDRAWFIXED);
    // A fixed-height list asks for its item height when it is created, before it has any items.
    // The assertion also guards the front() calls that follow.
    ASSERT_FALSE(parent.measured.empty());
    EXPECT_EQ(parent.measured.front().type, ODT_LISTBOX);
    EXPECT_EQ(parent.measured.front().id, 500u);
    // The values are the program's own records, never texts.
    static int records[2];
    // Without LBS_HASSTRINGS the pointer is stored as the item's data and never read as text. That
    // is why FindString matches the value itself and the text length is 0.
    list.AddString(reinterpret_cast<LPCTSTR>(&records[0]));
    list.AddString(reinterpret_cast<LPCTSTR>(&records[1]));
    EXPECT_EQ(list.GetItemData(1), reinterpret_cast<DWORD_PTR>(&records[1]));
    EXPECT_EQ(list.FindString(-1, reinterpret_cast<LPCTSTR>(&records[1])), 1);
    EXPECT_EQ(list.GetTextLen(0), 0);
}

}
