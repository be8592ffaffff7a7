/*
 * Checks CListCtrl and CImageList by comparing the answers of their Win32-style calls with the
 * state of the Qt widget, the notifications sent to the parent and the pixels drawn. The fixture
 * gives each case a parent that turns notifications into (code, number) pairs, so a whole sequence
 * can be compared as one vector. The list itself exists only once a test calls Make, because its
 * style is fixed at creation and several tests create it again after DestroyWindow. HoldingList
 * adds a list that puts rows off until something needs them.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QTreeWidget>

#include "CDC.h"
#include "CImageList.h"
#include "CListCtrl.h"
#include "ControlTestSupport.h"

namespace {

class ListCtrlTest : public ControlTest {
protected:
    // Rows go in as carol, alice, bob with data words 30, 20, 10, so insertion order, name order
    // and data order all differ and a wrong ordering can't pass by chance. The tests below rely on
    // these exact values.
    void Make(DWORD style = 0)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, RECT{10, 10, 310, 210}, &parent, 600));
        list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, u"Score", LVCFMT_RIGHT, 80);
        const char16_t* names[] = {u"carol", u"alice", u"bob"};
        const char16_t* scores[] = {u"30", u"10", u"20"};
        for (int i = 0; i < 3; ++i) {
            // Under LVS_SORTASCENDING a row lands where its name belongs, not at i: alice, asked
            // for at 1, goes to 0 ahead of carol. Writing the score and data word through the
            // returned index keeps them with their name.
            int row = list.InsertItem(i, names[i]);
            list.SetItemText(row, 1, scores[i]);
            list.SetItemData(row, DWORD_PTR(30 - 10 * i));   // 30, 20, 10
        }
    }
    // Reads through GetItemText from top to bottom, so one comparison covers both the texts and
    // the order of the rows.
    std::vector<CString> Column(int subItem) const
    {
        std::vector<CString> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(list.GetItemText(i, subItem));
        return texts;
    }
    // visualItemRect answers in viewport coordinates, and the viewport begins below the header.
    // The mouse helpers and HitTest are given points of the whole list, so mapTo adds that offset;
    // without it a point would fall too high by the header's height.
    POINT RowCentre(int row)
    {
        auto* view = qobject_cast<QTreeWidget*>(list.Widget());
        QRect rect = view->visualItemRect(view->topLevelItem(row));
        QPoint centre = view->viewport()->mapTo(view, rect.center());
        return POINT{centre.x(), centre.y()};
    }
    // The notifications from the list with their row, in order.
    std::vector<std::pair<UINT, int>> rowEvents;

    void SetUp() override
    {
        ControlTest::SetUp();
        // The number kept beside the code depends on the code: the row for a click, the column for
        // a heading, and row and state together for a change.
        parentNotify = [this](const NMHDR* header) {
            if (header->code == NM_CLICK || header->code == NM_DBLCLK || header->code == NM_RCLICK)
                rowEvents.emplace_back(header->code, reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            else if (header->code == LVN_COLUMNCLICK)
                rowEvents.emplace_back(header->code, reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
            else if (header->code == LVN_ITEMCHANGED) {
                auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
                // Row and new selection state share one int: row 2 becoming selected gives 2 * 10
                // + 1 = 21, row 0 losing its selection gives 0.
                rowEvents.emplace_back(header->code, change->iItem * 10 + ((change->uNewState & LVIS_SELECTED) ? 1 : 0));
            }
        };
        // Set before any Make, so notifications sent while the list is being filled would be
        // recorded too. The exact match in the selection test therefore also requires that filling
        // sends none of the recorded codes.
        parent.onNotify = parentNotify;
    }

    std::function<void(const NMHDR*)> parentNotify;
    CListCtrl list;
};

// Receives the data words of two rows, not their indexes, and the word handed to SortItems, which
// reverses the order when it is not zero. The words here are 10 to 30, so the difference can't
// overflow: 10 - 30 = -20 puts bob before carol.
int OrderByData(LPARAM first, LPARAM second, LPARAM descending)
{
    int order = int(first) - int(second);
    return descending ? -order : order;
}

TEST_F(ListCtrlTest, SortItemsOrdersRowsByTheCallbackAndKeepsSubItemsAndSelection)
{
    Make();
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);   // bob
    // Ascending data words 10, 20, 30 belong to bob, alice, carol, so the rows turn round. The
    // selected bob moves from row 2 to row 0, and the selection has to be found there rather than
    // at its old index.
    ASSERT_TRUE(list.SortItems(OrderByData, 0));
    EXPECT_EQ(Column(0), (std::vector<CString>{u"bob", u"alice", u"carol"}));
    EXPECT_EQ(Column(1), (std::vector<CString>{u"20", u"10", u"30"}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    list.SortItems(OrderByData, 1);
    EXPECT_EQ(Column(0), (std::vector<CString>{u"carol", u"alice", u"bob"}));
    // Descending order brings bob back to row 2, and his data word 10 has to come along.
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR(10));
}

TEST_F(ListCtrlTest, ClicksOnRowsAndHeadingsReachTheParentWithRowAndColumn)
{
    Make(LVS_SINGLESEL);
    WindowTesting::Click(list, RowCentre(1));
    WindowTesting::InjectMouse(list, WM_RBUTTONDOWN, RowCentre(2), MK_RBUTTON);
    WindowTesting::InjectMouse(list, WM_RBUTTONUP, RowCentre(2));
    // The double-click message and the release after it are together expected to give NM_DBLCLK
    // and then NM_CLICK, both for row 0.
    WindowTesting::InjectMouse(list, WM_LBUTTONDBLCLK, RowCentre(0), MK_LBUTTON);
    WindowTesting::InjectMouse(list, WM_LBUTTONUP, RowCentre(0));
    auto* view = qobject_cast<QTreeWidget*>(list.Widget());
    QHeaderView* header = view->header();
    // Takes the left edge of column 1 in the header and goes 10 pixels in, clear of the strip at
    // the section's edge where a press resizes the column instead of clicking it. The point is
    // then mapped to the whole view, as for rows.
    QPoint heading = header->mapTo(view, QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    WindowTesting::Click(list, POINT{heading.x(), heading.y()});

    std::vector<std::pair<UINT, int>> clicks;
    for (auto event : rowEvents) {
        // The clicks may also change the selection. Those changes are left out here, so the
        // comparison covers just the order of click codes.
        if (event.first != LVN_ITEMCHANGED)
            clicks.push_back(event);
    }
    using E = std::pair<UINT, int>;
    EXPECT_EQ(clicks, (std::vector<E>{E{NM_CLICK, 1}, E{NM_RCLICK, 2}, E{NM_DBLCLK, 0}, E{NM_CLICK, 0},
                                      E{LVN_COLUMNCLICK, 1}}));
    EXPECT_EQ(list.HitTest(RowCentre(2)), 2);
    // The list is 200 high and its three rows end far above y 199, so this point lies inside the
    // control but on no row.
    EXPECT_EQ(list.HitTest(POINT{5, 199}), -1);
}

TEST_F(ListCtrlTest, SelectionChangesAreReportedPerRowAndFindItemIgnoresCase)
{
    Make(LVS_SINGLESEL);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    using E = std::pair<UINT, int>;
    // Selecting row 0 records 1. With a single selection, selecting row 2 first takes it from row
    // 0, recorded as 0, and then gives it to row 2, recorded as 21; the loss has to be reported
    // before the gain.
    EXPECT_EQ(rowEvents, (std::vector<E>{E{LVN_ITEMCHANGED, 1}, E{LVN_ITEMCHANGED, 0}, E{LVN_ITEMCHANGED, 21}}));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetSelectionMark(), 2);

    LVFINDINFO find{LVFI_STRING, u"ALICE", 0};
    EXPECT_EQ(list.FindItem(&find), 1);
    // The search begins after the given row, so starting from 1 passes over alice at row 1, and it
    // does not wrap round to the top.
    EXPECT_EQ(list.FindItem(&find, 1), -1);
    // With LVFI_PARAM the data word is compared and the text pointer may be null; 10 is bob's
    // word, at row 2.
    find = LVFINDINFO{LVFI_PARAM, nullptr, 10};
    EXPECT_EQ(list.FindItem(&find), 2);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(Column(1), (std::vector<CString>{u"10", u"20"}));
}

// A column put between others has to push the later sub-items along with their texts and widths,
// and removing it has to bring them back to their former index.
TEST_F(ListCtrlTest, InsertingAColumnShiftsTheSubItems)
{
    Make();
    list.InsertColumn(1, u"Level", LVCFMT_LEFT, 50);
    EXPECT_EQ(list.GetColumnCount(), 3);
    // The scores were sub-item 1 and are now sub-item 2; the new column in their old place must
    // start empty instead of showing them.
    EXPECT_EQ(Column(2), (std::vector<CString>{u"30", u"10", u"20"}));
    EXPECT_EQ(Column(1), (std::vector<CString>{u"", u"", u""}));
    // 80 is the width Score was made with, so the width moved with its column.
    EXPECT_EQ(list.GetColumnWidth(2), 80);
    list.DeleteColumn(1);
    EXPECT_EQ(Column(1), (std::vector<CString>{u"30", u"10", u"20"}));
}

// A shown list repaints a row when its text, image or data word changes:
// the view hears of a change that covers the cell written; writing what
// the row already holds tells it nothing.
TEST_F(ListCtrlTest, AChangedRowIsToldToTheViewAndAnUnchangedOneIsNot)
{
    Make();
    auto* view = qobject_cast<QTreeWidget*>(list.Widget());
    std::vector<std::pair<QModelIndex, QModelIndex>> told;
    // Connected after Make, so the changes made while filling the list are not counted. Keeping
    // plain QModelIndex values is fine here because no case adds or removes a row.
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view,
                     [&](const QModelIndex& first, const QModelIndex& last) { told.emplace_back(first, last); });
    LVITEM image {};
    image.mask = LVIF_IMAGE;
    image.iItem = 1;
    image.iImage = 3;
    // The order of the cases matters: each "again" case repeats the write before it and expects
    // silence because the row already holds that value. Moving one away from its partner would
    // change what it checks.
    const struct {
        const char* what;
        std::function<void()> change;
        bool toldView;
        int column;
    } cases[] = {
        {"a sub-item's text", [&] { list.SetItemText(1, 1, u"11"); }, true, 1},
        {"the same text again", [&] { list.SetItemText(1, 1, u"11"); }, false, 1},
        {"the item's text", [&] { list.SetItemText(1, 0, u"alicia"); }, true, 0},
        {"an image", [&] { list.SetItem(&image); }, true, 0},
        {"the same image again", [&] { list.SetItem(&image); }, false, 0},
        {"a data word", [&] { list.SetItemData(1, 99); }, true, 0},
        {"the same data word again", [&] { list.SetItemData(1, 99); }, false, 0},
    };
    for (const auto& c : cases) {
        told.clear();
        c.change();
        if (!c.toldView) {
            EXPECT_TRUE(told.empty()) << c.what;
            continue;
        }
        // Exactly one signal is wanted for a write that changes something; a second one would mean
        // another repaint for the same change.
        ASSERT_EQ(told.size(), 1u) << c.what;
        const auto [first, last] = told[0];
        // The reported range has to cover the written cell but may be wider, so a signal for the
        // whole of row 1 passes as well.
        EXPECT_TRUE(first.row() <= 1 && last.row() >= 1) << c.what;
        EXPECT_TRUE(first.column() <= c.column && last.column() >= c.column) << c.what;
    }
    EXPECT_EQ(list.GetItemText(1, 0), CString(u"alicia"));
    EXPECT_EQ(list.GetItemText(1, 1), CString(u"11"));
    EXPECT_EQ(list.GetItemData(1), DWORD_PTR(99));
}

// Columns given while the list is not shown yet, at its end, at its front
// or between others, show as those of a list given them in their final
// order: the same headings over the same widths (a width under the
// header's least section size raised to it), the same picture once shown.
TEST_F(ListCtrlTest, ColumnsGivenBeforeTheListIsShownShowAsThoseGivenInTheirOrder)
{
    // This local type hides the fixture's Column() inside the test. The field at is the index
    // handed to InsertColumn, which is not where the column must end up.
    struct Column {
        int at;
        const char16_t* heading;
        int width;
    };
    // In the last case d is asked for at 7 but, with one column present, lands at 1; b at 1 and c
    // at 2 then push it to 3. In the second case each insertion at 0 moves the earlier ones along,
    // so c, b, a read as a, b, c.
    const struct {
        const char* what;
        std::vector<Column> given;
        std::vector<Column> inOrder;
    } cases[] = {
        {"each at the end",
         {{0, u"昵称", 100}, {1, u"游戏币", 80}, {2, u"状态", 56}},
         {{0, u"昵称", 100}, {1, u"游戏币", 80}, {2, u"状态", 56}}},
        {"each at the front", {{0, u"c", 30}, {0, u"b", 1}, {0, u"a", 50}}, {{0, u"a", 50}, {1, u"b", 1}, {2, u"c", 30}}},
        {"between others and past the end",
         {{0, u"a", 50}, {7, u"d", -1}, {1, u"b", 60}, {2, u"c", 70}},
         {{0, u"a", 50}, {1, u"b", 60}, {2, u"c", 70}, {3, u"d", -1}}},
    };
    for (const auto& c : cases) {
        // A separate parent without WS_VISIBLE keeps both lists unshown although they carry that
        // style themselves, since a Qt widget is not visible while its parent is hidden.
        ParentWindow hidden;
        ASSERT_TRUE(hidden.CreateEx(0, u"TestParent", u"hidden", WS_POPUP, 10, 10, 600, 400, nullptr, 0));
        CListCtrl given;
        CListCtrl inOrder;
        ASSERT_TRUE(given.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT {0, 0, 300, 100}, &hidden, 601));
        // Both lists are 300 by 100, so their pictures can be compared pixel for pixel; they
        // differ only in place and in the order of insertion.
        ASSERT_TRUE(inOrder.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT {0, 120, 300, 220}, &hidden, 602));
        for (const Column& column : c.given)
            given.InsertColumn(column.at, column.heading, LVCFMT_LEFT, column.width);
        for (const Column& column : c.inOrder)
            inOrder.InsertColumn(column.at, column.heading, LVCFMT_LEFT, column.width);
        auto* view = qobject_cast<QTreeWidget*>(given.Widget());
        ASSERT_FALSE(view->isVisible()) << c.what;
        const int least = view->header()->minimumSectionSize();
        // The loop below indexes the headings by this count, so a mismatch has to stop the test
        // here.
        ASSERT_EQ(given.GetColumnCount(), int(c.inOrder.size())) << c.what;
        for (size_t i = 0; i < c.inOrder.size(); ++i) {
            EXPECT_EQ(view->headerItem()->text(int(i)).toStdU16String(), c.inOrder[i].heading) << c.what;
            // A negative width stands for 60, and the result is raised to the header's least
            // section size. So d with -1 is expected at 60 or that least size, whichever is
            // larger, and b with 1 at the least size.
            EXPECT_EQ(given.GetColumnWidth(int(i)), std::max(c.inOrder[i].width < 0 ? 60 : c.inOrder[i].width, least))
                << c.what << ", column " << i;
        }
        hidden.ShowWindow(SW_SHOW);
        // Showing the parent queues layout and paint work, which has to run before the pictures
        // are taken.
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(view->header()->isVisible()) << c.what;
        EXPECT_EQ(given.Widget()->grab().toImage(), inOrder.Widget()->grab().toImage()) << c.what;
        hidden.DestroyWindow();
    }
}

TEST_F(ListCtrlTest, ARowInsertedWholeMatchesOneWrittenAColumnAtATime)
{
    // The rows stand as alice, bob, carol from here on, so the expected columns below follow the
    // names and not the order in Make.
    Make(LVS_SORTASCENDING);
    list.InsertColumn(2, u"Table", LVCFMT_LEFT, 40);
    LVITEM item {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = 3;
    item.pszText = const_cast<LPTSTR>(u"bea");
    item.iImage = 2;
    item.lParam = 77;
    // The sorted list puts it after "alice"; the text past the last column goes.
    const int row = list.InsertItem(&item, {u"15", u"4", u"no such column"});
    ASSERT_EQ(row, 1);
    EXPECT_EQ(Column(0), (std::vector<CString>{u"alice", u"bea", u"bob", u"carol"}));
    EXPECT_EQ(Column(1), (std::vector<CString>{u"10", u"15", u"20", u"30"}));
    EXPECT_EQ(Column(2), (std::vector<CString>{u"", u"4", u"", u""}));
    // Reading a sub-item past the last column gives an empty text, which shows that the surplus
    // text was dropped and not kept out of sight.
    EXPECT_EQ(list.GetItemText(1, 3), CString());
    LVITEM read {};
    read.mask = LVIF_IMAGE | LVIF_PARAM;
    read.iItem = 1;
    ASSERT_TRUE(list.GetItem(&read));
    EXPECT_EQ(read.iImage, 2);
    EXPECT_EQ(read.lParam, 77);
    // Fewer texts than columns leave the rest empty; an equal name goes after.
    EXPECT_EQ(list.InsertItem(&item, {u"16"}), 2);
    EXPECT_EQ(list.GetItemText(2, 1), CString(u"16"));
    EXPECT_EQ(list.GetItemText(2, 2), CString());
    // A whole row begins at its first column, so an item naming a sub-item is refused with -1 and
    // adds nothing: the count stays at 3 + 1 + 1 = 5.
    item.iSubItem = 1;
    EXPECT_EQ(list.InsertItem(&item, {u"17"}), -1);
    EXPECT_EQ(list.GetItemCount(), 5);
}

// Texts are kept unit for unit, a lone surrogate and a mark inside a text
// too; only a leading byte-order mark is read as a mark, as the list has
// always read it, whichever way the text comes in.
TEST_F(ListCtrlTest, TextsAreKeptUnitForUnitAndALeadingByteOrderMarkIsDropped)
{
    Make();
    // The written and read texts are compared as raw UTF-16 units. A detour through UTF-8 would
    // not bring the lone surrogate back, and dropping every mark rather than just a leading one
    // would fail "mark inside".
    const struct {
        const char* what;
        std::u16string written;
        std::u16string read;
    } cases[] = {
        {"plain", u"玩家A 12", u"玩家A 12"},
        {"empty", u"", u""},
        {"lone surrogate", std::u16string {char16_t(0xD800), u'a'}, std::u16string {char16_t(0xD800), u'a'}},
        {"mark inside", std::u16string {u'a', char16_t(0xFEFF), u'b'}, std::u16string {u'a', char16_t(0xFEFF), u'b'}},
        {"leading mark", std::u16string {char16_t(0xFEFF), u'a', u'b'}, u"ab"},
    };
    for (const auto& c : cases) {
        LVITEM item {};
        item.mask = LVIF_TEXT;
        item.iItem = 0;
        // pszText needs a writable buffer, so the case's text is copied into one that lives until
        // the insertion is over.
        std::u16string first = c.written;
        item.pszText = first.data();
        // The same text enters twice, through pszText for the first column and through the vector
        // for the sub-item; SetItemText below is the third way in. All three have to treat the
        // mark alike.
        const int row = list.InsertItem(&item, {c.written});
        ASSERT_GE(row, 0) << c.what;
        EXPECT_EQ(list.GetItemText(row, 0).str(), c.read) << c.what << ", first column of a whole row";
        EXPECT_EQ(list.GetItemText(row, 1).str(), c.read) << c.what << ", sub-item of a whole row";
        ASSERT_TRUE(list.SetItemText(row, 1, c.written.c_str()));
        EXPECT_EQ(list.GetItemText(row, 1).str(), c.read) << c.what << ", sub-item written alone";
    }
}

TEST_F(ListCtrlTest, AListMadeAgainReachesItsNewControlAndAGoneOneNone)
{
    Make();
    // Copied so that the old handle can still be looked up once the window is gone.
    const HWND first = list.m_hWnd;
    ASSERT_NE(ControlCore::Of(first), nullptr);
    list.DestroyWindow();
    EXPECT_EQ(ControlCore::Of(first), nullptr);
    // Without a window the list still answers: the count is 0 and an insertion fails with -1.
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.InsertItem(0, u"nobody"), -1);
    // The same CListCtrl object is created a second time and must serve the new control, holding
    // just the three new rows.
    Make();
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 1), CString(u"20"));
    EXPECT_NE(ControlCore::Of(list.m_hWnd), nullptr);
}

TEST_F(ListCtrlTest, OwnerDrawnRowsAreDrawnByTheParentAcrossTheRow)
{
    parent.onDrawItem = [](const DRAWITEMSTRUCT& item) {
        CDC::FromHandle(item.hDC)->FillSolidRect(&item.rcItem, (item.itemState & ODS_SELECTED) ? RGB(0, 0, 200) : RGB(200, 0, 0));
    };
    // Both parent hooks are set before Make because the row height is asked for during creation:
    // measured already has an entry as soon as Make returns.
    parent.itemHeight = [](ULONG_PTR) { return 22u; };
    Make(LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
    ASSERT_FALSE(parent.measured.empty());
    EXPECT_EQ(parent.measured.front().type, ODT_LISTVIEW);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    // grab() paints the widget at once, which fills parent.drawn. Each row is expected in it
    // exactly once, from top to bottom.
    QImage shown = list.Widget()->grab().toImage();
    std::vector<UINT> rows;
    for (const DrawnItem& item : parent.drawn) {
        EXPECT_EQ(item.type, ODT_LISTVIEW);
        rows.push_back(item.itemId);
        // The list is unsorted, so row i still holds the word 30 - 10 * i from Make, and the item
        // handed to the parent must carry it.
        EXPECT_EQ(item.data, DWORD_PTR(30 - 10 * item.itemId));
    }
    EXPECT_EQ(rows, (std::vector<UINT>{0, 1, 2}));
    auto* view = qobject_cast<QTreeWidget*>(list.Widget());
    EXPECT_EQ(view->visualItemRect(view->topLevelItem(1)).height(), 22);
    POINT selected = RowCentre(1);
    // x 150 lies in the second column, which runs from 100 to 180, so the colour there shows that
    // the parent's fill reaches beyond the first column.
    EXPECT_EQ(shown.pixelColor(150, selected.y), QColor(0, 0, 200));
    EXPECT_EQ(shown.pixelColor(150, RowCentre(0).y), QColor(200, 0, 0));
}

// New rows put in among the present ones in one step land where their
// places say, whole, and the selection and focus stay on their rows.
TEST_F(ListCtrlTest, RowsInsertedTogetherLandAtTheirPlacesAndTheSelectionStays)
{
    // Places count the rows as they stood before the insertion. With {0, 2, 3}, new0 goes before
    // carol, new1 before bob, who was row 2, and new2 at the end; equal places keep the order in
    // which they are given.
    const struct Case {
        const char* what;
        std::vector<int> places;
        std::vector<CString> names;
    } cases[] = {
        {"all at one place", {1, 1}, {u"carol", u"new0", u"new1", u"alice", u"bob"}},
        {"spread among the rows", {0, 2, 3}, {u"new0", u"carol", u"alice", u"new1", u"bob", u"new2"}},
        {"at the end", {3, 3}, {u"carol", u"alice", u"bob", u"new0", u"new1"}},
        {"before every row", {0}, {u"new0", u"carol", u"alice", u"bob"}},
    };
    for (const Case& c : cases) {
        Make();
        list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);   // alice
        // Declared outside the callback because item.pszText points into it, and the text has to
        // stay alive after the callback returns.
        std::u16string name;
        // The callback gets the index into places, not the final row, and fills in the item and
        // its sub-item texts.
        const BOOL inserted = list.InsertItems(c.places, [&](size_t row, LVITEM& item, std::vector<std::u16string>& texts) {
            name = u"new" + std::u16string(1, char16_t(u'0' + row));
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            item.pszText = name.data();
            item.iImage = 4;
            item.lParam = LPARAM(100 + row);
            texts.assign({u"9" + std::u16string(1, char16_t(u'0' + row))});
        });
        ASSERT_TRUE(inserted) << c.what;
        EXPECT_EQ(Column(0), c.names) << c.what;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const CString text = list.GetItemText(row, 0);
            if (text.str().rfind(u"new", 0) != 0)
                continue;
            // The digit after "new" gives back the index the callback was called with, which ties
            // the data word, score and image to the right name: new1 must hold 101 and 91.
            const int index = text.str()[3] - u'0';
            EXPECT_EQ(list.GetItemData(row), DWORD_PTR(100 + index)) << c.what;
            EXPECT_EQ(list.GetItemText(row, 1).str(), u"9" + std::u16string(1, char16_t(u'0' + index))) << c.what;
            LVITEM read {};
            read.mask = LVIF_IMAGE;
            read.iItem = row;
            ASSERT_TRUE(list.GetItem(&read));
            EXPECT_EQ(read.iImage, 4) << c.what;
        }
        // Alice's expected row is looked up in the expected names, since the rows put in before
        // her differ from case to case.
        const int alice = int(std::find(c.names.begin(), c.names.end(), CString(u"alice")) - c.names.begin());
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), alice) << c.what;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), alice) << c.what;
        EXPECT_EQ(list.GetSelectedCount(), 1u) << c.what;
        list.DestroyWindow();
    }
}

TEST_F(ListCtrlTest, RowsInsertedTogetherAreRefusedWholeOutOfOrderPastTheEndOrInASortedList)
{
    const auto write = [](size_t, LVITEM& item, std::vector<std::u16string>&) {
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<LPTSTR>(u"new");
    };
    // With three rows the largest valid place is 3, the end. In {1, 4} the first place is good,
    // yet nothing may go in, which is why the whole column is compared with its state before the
    // call.
    const struct {
        const char* what;
        DWORD style;
        std::vector<int> places;
    } cases[] = {
        {"falling places", 0, {2, 1}},
        {"past the end", 0, {1, 4}},
        {"before the start", 0, {-1}},
        {"a list sorted by its style", LVS_SORTASCENDING, {0}},
    };
    for (const auto& c : cases) {
        Make(c.style);
        const std::vector<CString> before = Column(0);
        EXPECT_FALSE(list.InsertItems(c.places, write)) << c.what;
        EXPECT_EQ(Column(0), before) << c.what;
        list.DestroyWindow();
    }
    Make();
    // No places at all counts as success and leaves the list as it was.
    EXPECT_TRUE(list.InsertItems({}, write));
    EXPECT_EQ(list.GetItemCount(), 3);
}

// A list that holds rows back and places them when it must.
class HoldingList final : public CListCtrl {
public:
    // The name is stored before HoldRows is called, so it is there whenever the base class decides
    // to place the rows. Until then the widget knows nothing of it.
    void Hold(const std::u16string& name)
    {
        m_held.push_back(name);
        HoldRows();
    }
    int placements = 0;

protected:
    // Runs when the base class needs the held rows. It calls GetItemCount and InsertItems itself,
    // and the test's demand for exactly one placement means that neither may start another.
    void PlaceHeldRows() override
    {
        ++placements;
        // Every held row gets the same place, the current end; equal places keep their order, so
        // held0 comes before held1.
        const std::vector<int> places(m_held.size(), GetItemCount());
        InsertItems(places, [&](size_t row, LVITEM& item, std::vector<std::u16string>&) {
            item.mask = LVIF_TEXT;
            item.pszText = m_held[row].data();
        });
        // Cleared after the insertion, since pszText points into these strings while it runs.
        m_held.clear();
    }

private:
    std::vector<std::u16string> m_held;
};

TEST_F(ListCtrlTest, HeldRowsArePlacedOnceBeforeAReadAPaintInputOrTheNextTurn)
{
    // Each meet is one event that must bring the held rows in; the checks around it are the same
    // for all.
    const struct Case {
        const char* what;
        std::function<void(HoldingList&)> meet;
    } cases[] = {
        {"a read by row", [](HoldingList& held) { EXPECT_EQ(held.GetItemText(1, 0), CString(u"held1")); }},
        {"the next turn", [](HoldingList&) { WindowTesting::ProcessPendingMessages(); }},
        {"a paint",
         [](HoldingList& held) {
             auto* view = qobject_cast<QTreeWidget*>(held.Widget());
             view->viewport()->repaint();
         }},
        {"a click", [](HoldingList& held) { WindowTesting::Click(held, POINT {40, 60}); }},
    };
    for (const Case& c : cases) {
        HoldingList held;
        ASSERT_TRUE(held.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT {10, 10, 310, 210}, &parent, 601));
        held.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
        auto* view = qobject_cast<QTreeWidget*>(held.Widget());
        held.Hold(u"held0");
        held.Hold(u"held1");
        // The widget is asked directly, because a read through the list could itself place the
        // rows.
        EXPECT_EQ(view->topLevelItemCount(), 0) << c.what;
        c.meet(held);
        EXPECT_EQ(view->topLevelItemCount(), 2) << c.what;
        EXPECT_EQ(held.placements, 1) << c.what;
        EXPECT_EQ(held.GetItemCount(), 2) << c.what;
        // Lets one more turn pass, so that a placement still waiting for it would show up as a
        // second count.
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(held.placements, 1) << c.what;
        held.DestroyWindow();
    }
}

TEST(ImageListTest, BitmapStripIsCutIntoCellsWithTheKeyColourTransparent)
{
    // This test has no fixture, so it has to make sure itself that the application object exists.
    WindowTesting::HeadlessApplication();
    // Two 4 x 2 cells: red and green, each with one magenta key pixel.
    std::vector<DWORD> bits(8 * 2, 0x00FF0000);
    for (int y = 0; y < 2; ++y) {
        for (int x = 4; x < 8; ++x)
            bits[size_t(y * 8 + x)] = 0x0000FF00;
    }
    // Index 0 is pixel (0, 0) of the first cell; index 5 is x 5 in the top line, which is pixel
    // (1, 0) of the second cell. The bits are 0x00RRGGBB while RGB() keeps red in the low byte,
    // but magenta reads the same either way.
    bits[0] = 0x00FF00FF;
    bits[5] = 0x00FF00FF;
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(8, 2, 1, 32, bits.data()));
    CImageList images;
    ASSERT_TRUE(images.Create(4, 2, ILC_COLOR16 | ILC_MASK, 2, 2));
    // Add returns the index of the first new cell. A strip 8 wide gives two cells of 4, so the
    // calls return 0 and 2, and the second goes beyond the initial size of 2 given to Create.
    EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 2);
    EXPECT_EQ(images.GetImageCount(), 4);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&dc, 10, 4));
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 10, 4, RGB(1, 2, 3));
    // Cell 1 drawn at (5, 1) covers x 5 to 8 and y 1 to 2. Its key pixel falls on (6, 1), where
    // the background must remain; (8, 2) is its last pixel and (4, 1) lies just outside.
    EXPECT_TRUE(images.Draw(&dc, 1, POINT{5, 1}, ILD_TRANSPARENT));
    EXPECT_EQ(dc.GetPixel(5, 1), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(6, 1), RGB(1, 2, 3));   // the key pixel of cell 1
    EXPECT_EQ(dc.GetPixel(8, 2), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(4, 1), RGB(1, 2, 3));
    EXPECT_FALSE(images.Draw(&dc, 9, POINT{0, 0}, ILD_NORMAL));
    // target is declared after dc and so is destroyed first; it has to be out of the device
    // context by then.
    dc.SelectObject(old);

    // Kept so that the stale handle can be looked up after the list is deleted.
    HIMAGELIST handle = images.m_hImageList;
    images.DeleteImageList();
    EXPECT_EQ(ImageListCell(handle, 0), nullptr);
}

}
