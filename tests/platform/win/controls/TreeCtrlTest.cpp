/*
 * Exercises a tree control through its calls and through injected mouse input, and compares the
 * notifications its parent receives. The fixture's parent handler sorts them into selection and
 * expansion events, deleted items and clicks, identifying items by their data rather than by
 * handle. Tests create the control with Make and mostly load the same five items with Fill before
 * acting. The last part uses a subclass that paints the rows itself from the control's geometry,
 * to show that selection, hit testing and repaint requests go on working without the built-in
 * drawing.
 */
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QImage>

#include "CImageList.h"
#include "CTreeCtrl.h"
#include "ControlTestSupport.h"
#include "GdiObjects.h"
#include "WindowApi.h"

namespace {

// One selection or expansion notification, reduced to values that can be compared. Items appear as
// their data, so the expected lists are plain numbers, with 0 where there is no item.
struct TreeEvent {
    UINT code;
    DWORD_PTR oldData;
    DWORD_PTR newData;
    UINT action;
    bool operator==(const TreeEvent&) const = default;
};

class TreeCtrlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        parent.onNotify = [this](const NMHDR* header) {
            // The wider structure is read only for the TVN codes below, which are sent with it.
            // The NM codes carry a plain header, and their branch does not touch this pointer. The
            // local also hides the fixture's control, hence this->tree further down.
            auto* tree = reinterpret_cast<const NMTREEVIEW*>(header);
            switch (header->code) {
            case TVN_SELCHANGING:
            case TVN_SELCHANGED:
            case TVN_ITEMEXPANDING:
            case TVN_ITEMEXPANDED:
                events.push_back({header->code, DWORD_PTR(tree->itemOld.lParam), DWORD_PTR(tree->itemNew.lParam),
                                  tree->action});
                break;
            case TVN_DELETEITEM:
                // A deletion describes the item in itemOld; itemNew is for selection and
                // expansion.
                deleted.push_back(DWORD_PTR(tree->itemOld.lParam));
                break;
            case NM_CLICK:
            case NM_DBLCLK:
            case NM_RCLICK:
            case NM_RDBLCLK: {
                // The parent finds the clicked item as the server tree does.
                POINT cursor{};
                ::GetCursorPos(&cursor);
                ::ScreenToClient(this->tree, &cursor);
                // A click notification carries no position, so the item is looked up from the
                // cursor, converted to client coordinates. A click that hits no item is recorded
                // as 0, which Fill gives to none of its items.
                HTREEITEM item = this->tree.HitTest(cursor);
                clicks.emplace_back(header->code, item ? this->tree.GetItemData(item) : 0);
                break;
            }
            default:
                break;
            }
        };
        parent.answerNotify = [this](const NMHDR* header) -> LRESULT {
            // Answers 1 only to TVN_ITEMEXPANDING, and only while the flag is set; other
            // notifications get 0 and proceed.
            return header->code == TVN_ITEMEXPANDING && refuseExpanding;
        };
    }

    void Make(DWORD style = TVS_HASBUTTONS | TVS_LINESATROOT | TVS_HASLINES)
    {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 310, 310}, &parent, 700));
    }

    // A small server tree: two games, the first with two servers.
    void Fill()
    {
        games = tree.InsertItem(u"Games");
        // The data runs from 1 to 5 in the order of insertion: games 1, bull 2, room1 3, room2 4,
        // chess 5. The expected lists in the tests use these numbers.
        tree.SetItemData(games, 1);
        bull = tree.InsertItem(u"Bull hand", games);
        tree.SetItemData(bull, 2);
        room1 = tree.InsertItem(u"Room 1", bull);
        tree.SetItemData(room1, 3);
        room2 = tree.InsertItem(u"Room 2", bull);
        tree.SetItemData(room2, 4);
        chess = tree.InsertItem(u"Chess", games);
        tree.SetItemData(chess, 5);
    }

    // Walks from the first child along the sibling links, so it shows the order of direct children
    // only, whether or not the parent is open.
    std::vector<CString> Children(HTREEITEM item)
    {
        std::vector<CString> texts;
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
            texts.push_back(tree.GetItemText(child));
        return texts;
    }

    // Centred only vertically: x lies 5 pixels inside the label, which keeps it on the text
    // however short that is. The item must be visible, since an item under a closed parent has no
    // rectangle and fails the check.
    POINT TextCentre(HTREEITEM item)
    {
        RECT rect{};
        EXPECT_TRUE(tree.GetItemRect(item, &rect, TRUE));
        return POINT{rect.left + 5, (rect.top + rect.bottom) / 2};
    }

    CTreeCtrl tree;
    HTREEITEM games = nullptr, bull = nullptr, room1 = nullptr, room2 = nullptr, chess = nullptr;
    std::vector<TreeEvent> events;
    std::vector<DWORD_PTR> deleted;
    std::vector<std::pair<UINT, DWORD_PTR>> clicks;
    bool refuseExpanding = false;
};

TEST_F(TreeCtrlTest, InsertPlacesItemsFirstLastSortedOrAfterASibling)
{
    Make();
    HTREEITEM top = tree.InsertItem(u"top");
    HTREEITEM m = tree.InsertItem(u"m", top);
    tree.InsertItem(u"z", top, TVI_LAST);
    tree.InsertItem(u"a", top, TVI_FIRST);
    // The list grows from m to m, z, then a, m, z; naming m as the sibling puts N directly behind
    // it: a, m, N, z.
    tree.InsertItem(u"N", top, m);
    // Sorted insertion finds the place by text, so b goes between a and m.
    tree.InsertItem(u"b", top, TVI_SORT);
    EXPECT_EQ(Children(top), (std::vector<CString>{u"a", u"b", u"m", u"N", u"z"}));
    EXPECT_EQ(tree.GetParentItem(m), top);
    EXPECT_EQ(tree.GetRootItem(), top);
    EXPECT_EQ(tree.GetParentItem(top), nullptr);
    // The top item and its five children.
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_TRUE(tree.ItemHasChildren(top));
    EXPECT_FALSE(tree.ItemHasChildren(m));

    // A place that is not a child of the parent, or a parent that is not an
    // item, inserts nothing.
    HTREEITEM other = tree.InsertItem(u"other");
    EXPECT_EQ(tree.InsertItem(u"x", top, other), nullptr);
    // A handle value the control did not hand out; it must be refused rather than followed.
    EXPECT_EQ(tree.InsertItem(u"x", reinterpret_cast<HTREEITEM>(ULONG_PTR(0x7777))), nullptr);
    // Only "other" was added to the six; the two refused inserts count for nothing.
    EXPECT_EQ(tree.GetCount(), 7u);
}

TEST_F(TreeCtrlTest, DeletedItemsTellTheParentAndTheirHandlesAreRefused)
{
    Make();
    Fill();
    ASSERT_TRUE(tree.DeleteItem(bull));
    // The two rooms go with their parent and are reported before it, so the parent of a reported
    // item is still there when the notification arrives.
    EXPECT_EQ(deleted, (std::vector<DWORD_PTR>{3, 4, 2}));   // children first
    EXPECT_EQ(Children(games), (std::vector<CString>{u"Chess"}));
    // Deleted along with bull, not by name, yet its handle is refused as well.
    EXPECT_FALSE(tree.SetItemData(room1, 9));
    EXPECT_EQ(tree.GetItemData(room1), 0u);
    EXPECT_EQ(tree.GetItemText(bull), CString());
    EXPECT_FALSE(tree.DeleteItem(bull));
    EXPECT_EQ(tree.InsertItem(u"x", bull), nullptr);

    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_EQ(tree.GetItemText(games), CString());

    // New items take the places the deleted ones left; the old handles
    // still reach nothing.
    std::vector<HTREEITEM> fresh;
    // As many new items as Fill had made, so that each place left free can be taken again.
    for (DWORD_PTR data = 11; data <= 15; ++data) {
        fresh.push_back(tree.InsertItem(u"again"));
        tree.SetItemData(fresh.back(), data);
    }
    for (HTREEITEM gone : {games, bull, room1, room2, chess}) {
        // A new item in an old place must still get a different handle; otherwise a stored handle
        // would silently reach the wrong item.
        EXPECT_EQ(std::count(fresh.begin(), fresh.end(), gone), 0);
        EXPECT_FALSE(tree.SetItemData(gone, 9));
        EXPECT_EQ(tree.GetItemData(gone), 0u);
    }
    EXPECT_EQ(tree.GetItemData(fresh.front()), 11u);
    EXPECT_EQ(tree.GetItemData(fresh.back()), 15u);
}

TEST_F(TreeCtrlTest, SelectingTellsTheParentOldAndNewItemAndShowsTheSelectedImage)
{
    Make();
    Fill();
    CImageList images;
    images.Create(16, 16, ILC_COLOR32, 4, 0);
    tree.SetImageList(&images, TVSIL_NORMAL);
    // Image 1 is the normal one and 2 the one for the selected state; both are read back below.
    tree.SetItemImage(room1, 1, 2);
    // The item lies two levels down, so games and bull both have to open for it.
    EXPECT_TRUE(tree.SelectItem(room1));   // opens the way to the item
    EXPECT_EQ(tree.GetSelectedItem(), room1);
    EXPECT_TRUE(tree.GetItemState(bull, TVIS_EXPANDED));
    EXPECT_TRUE(tree.SelectItem(chess));
    std::vector<TreeEvent> selections;
    // Opening the parents has recorded expansion events too; only the selection pairs are
    // compared.
    for (const TreeEvent& event : events) {
        if (event.code == TVN_SELCHANGING || event.code == TVN_SELCHANGED)
            selections.push_back(event);
    }
    // The first pair has old data 0 because nothing was selected before. The second goes from
    // room1 with 3 to chess with 5. TVC_UNKNOWN marks a selection made by code rather than by
    // mouse or keyboard.
    EXPECT_EQ(selections, (std::vector<TreeEvent>{{TVN_SELCHANGING, 0, 3, TVC_UNKNOWN},
                                                  {TVN_SELCHANGED, 0, 3, TVC_UNKNOWN},
                                                  {TVN_SELCHANGING, 3, 5, TVC_UNKNOWN},
                                                  {TVN_SELCHANGED, 3, 5, TVC_UNKNOWN}}));
    int image = 0, selected = 0;
    ASSERT_TRUE(tree.GetItemImage(room1, image, selected));
    EXPECT_EQ(std::pair(image, selected), std::pair(1, 2));
    // The state is masked by the flag asked for, so the result is the flag itself or 0.
    EXPECT_EQ(tree.GetItemState(chess, TVIS_SELECTED), TVIS_SELECTED);
    EXPECT_EQ(tree.GetItemState(room1, TVIS_SELECTED), 0u);
}

TEST_F(TreeCtrlTest, ExpandingAsksTheParentWhichMayRefuse)
{
    Make();
    Fill();
    ASSERT_TRUE(tree.Expand(games, TVE_EXPAND));
    EXPECT_EQ(events, (std::vector<TreeEvent>{{TVN_ITEMEXPANDING, 0, 1, TVE_EXPAND}, {TVN_ITEMEXPANDED, 0, 1, TVE_EXPAND}}));
    // Expanding by code tells the parent only the first time.
    events.clear();
    // The first toggle closes games and the second opens it again, which leaves it expanded for
    // the rest of the test. TVIS_EXPANDEDONCE stays set through both, and neither is reported.
    ASSERT_TRUE(tree.Expand(games, TVE_TOGGLE));
    ASSERT_TRUE(tree.Expand(games, TVE_TOGGLE));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tree.GetItemState(games, TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);

    // bull has not been opened yet, so the parent is still asked about it and can refuse.
    refuseExpanding = true;
    EXPECT_FALSE(tree.Expand(bull, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(bull, TVIS_EXPANDED), 0u);
    RECT rect{};
    EXPECT_FALSE(tree.GetItemRect(room1, &rect, FALSE));   // under a closed item
    refuseExpanding = false;
    ASSERT_TRUE(tree.Expand(bull, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemRect(room1, &rect, FALSE));
    // Visible order follows the open rows: games, bull, and then room1 as soon as bull is open.
    EXPECT_EQ(tree.GetNextVisibleItem(bull), room1);
    EXPECT_EQ(tree.GetFirstVisibleItem(), games);
}

TEST_F(TreeCtrlTest, HitTestSaysWhereOnTheItemThePointLies)
{
    Make();
    Fill();
    // Three 16 x 16 cells, so that every item shows an icon.
    std::vector<DWORD> bits(48 * 16, 0x000000FF);
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(48, 16, 1, 32, bits.data()));
    CImageList images;
    images.Create(16, 16, ILC_COLOR32, 4, 0);
    // The strip is cut into cells of the list's width, and the result is the index of the first
    // one.
    ASSERT_EQ(images.Add(&strip, COLORREF(0)), 0);
    tree.SetImageList(&images, TVSIL_NORMAL);
    tree.Expand(games, TVE_EXPAND);
    RECT text{};
    ASSERT_TRUE(tree.GetItemRect(bull, &text, TRUE));
    int y = (text.top + text.bottom) / 2;
    struct Case {
        POINT point;
        HTREEITEM item;
        UINT flags;
    };
    // The points are measured from the label of bull. Eight pixels to its left is the middle of
    // the 16-pixel icon; ten more beyond the icon, 26 in all, is the button. The last three miss
    // the items: y = 290 is inside the 300-pixel-high control but under the rows, 400 is below the
    // control, and x = -5 is left of it.
    const Case cases[] = {
        {{text.left + 2, y}, bull, TVHT_ONITEMLABEL},
        {{text.right + 20, y}, bull, TVHT_ONITEMRIGHT},
        {{text.left - 8, y}, bull, TVHT_ONITEMICON},
        {{text.left - 16 - 10, y}, bull, TVHT_ONITEMBUTTON},
        {{5, 290}, nullptr, TVHT_NOWHERE},
        {{5, 400}, nullptr, TVHT_BELOW},
        {{-5, y}, nullptr, TVHT_TOLEFT},
    };
    for (const Case& c : cases) {
        UINT flags = 0;
        EXPECT_EQ(tree.HitTest(c.point, &flags), c.item) << c.point.x << "," << c.point.y;
        EXPECT_EQ(flags, c.flags) << c.point.x << "," << c.point.y;
    }
    TVHITTESTINFO info{TextCentre(chess), 0, nullptr};
    EXPECT_EQ(tree.HitTest(&info), chess);
    // TVHT_ONITEM combines several flags for parts of the item, so it is tested as a mask and not
    // for equality.
    EXPECT_TRUE(info.flags & TVHT_ONITEM);

    // The label follows a longer text, then a bold font.
    tree.SetItemText(bull, u"Bull hand, the long table");
    RECT longer{};
    ASSERT_TRUE(tree.GetItemRect(bull, &longer, TRUE));
    EXPECT_GT(longer.right, text.right + 40);
    UINT flags = 0;
    // The row has not moved, so the earlier y still holds. The point lies 3 pixels inside the new
    // right edge, which the old label did not reach.
    EXPECT_EQ(tree.HitTest(POINT{longer.right - 3, y}, &flags), bull);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    tree.SetItemState(bull, TVIS_BOLD, TVIS_BOLD);
    RECT bold{};
    ASSERT_TRUE(tree.GetItemRect(bull, &bold, TRUE));
    EXPECT_GT(bold.right, longer.right);
}

TEST_F(TreeCtrlTest, MouseClicksReachTheParentAndTheButtonToggles)
{
    Make();
    Fill();
    tree.Expand(games, TVE_EXPAND);
    WindowTesting::Click(tree, TextCentre(chess));
    EXPECT_EQ(tree.GetSelectedItem(), chess);
    // The press and the release together make one NM_RCLICK.
    WindowTesting::InjectMouse(tree, WM_RBUTTONDOWN, TextCentre(bull), MK_RBUTTON);
    WindowTesting::InjectMouse(tree, WM_RBUTTONUP, TextCentre(bull));
    EXPECT_EQ(tree.GetSelectedItem(), chess);   // the right button does not select
    // Injected without a single click before it, so the press gives NM_DBLCLK and the release a
    // further NM_CLICK. The games item must remain open afterwards, because the next line needs
    // the row of chess.
    WindowTesting::InjectMouse(tree, WM_LBUTTONDBLCLK, TextCentre(games), MK_LBUTTON);
    WindowTesting::InjectMouse(tree, WM_LBUTTONUP, TextCentre(games));
    WindowTesting::InjectMouse(tree, WM_RBUTTONDBLCLK, TextCentre(chess), MK_RBUTTON);
    WindowTesting::InjectMouse(tree, WM_RBUTTONUP, TextCentre(chess));
    using C = std::pair<UINT, DWORD_PTR>;
    EXPECT_EQ(clicks, (std::vector<C>{C{NM_CLICK, 5}, C{NM_RCLICK, 2}, C{NM_DBLCLK, 1}, C{NM_CLICK, 1}, C{NM_RDBLCLK, 5},
                                      C{NM_RCLICK, 5}}));
    std::vector<TreeEvent> selections;
    for (const TreeEvent& event : events) {
        if (event.code == TVN_SELCHANGED)
            selections.push_back(event);
    }
    // The left click selects chess, from 0 to 5, and the double-click selects games, from 5 to 1.
    // The right-button input adds no entry.
    EXPECT_EQ(selections, (std::vector<TreeEvent>{{TVN_SELCHANGED, 0, 5, TVC_BYMOUSE}, {TVN_SELCHANGED, 5, 1, TVC_BYMOUSE}}));

    // A click on the button opens the item after asking the parent.
    events.clear();
    UINT flags = 0;
    RECT text{};
    tree.GetItemRect(bull, &text, TRUE);
    // This tree has no image list, so the button stands directly beside the label and 10 pixels to
    // the left reach it. The hit test confirms that before the click relies on it.
    POINT button{text.left - 10, (text.top + text.bottom) / 2};
    ASSERT_EQ(tree.HitTest(button, &flags), bull);
    ASSERT_EQ(flags, TVHT_ONITEMBUTTON);
    WindowTesting::Click(tree, button);
    EXPECT_TRUE(tree.GetItemState(bull, TVIS_EXPANDED));
    EXPECT_EQ(events, (std::vector<TreeEvent>{{TVN_ITEMEXPANDING, 0, 2, TVE_EXPAND}, {TVN_ITEMEXPANDED, 0, 2, TVE_EXPAND}}));
}

TEST_F(TreeCtrlTest, ColoursAndRowHeightShowOnTheCapture)
{
    Make();
    Fill();
    // The setters return the previous colour; -1 means that none had been set.
    EXPECT_EQ(tree.SetBkColor(RGB(200, 210, 220)), COLORREF(-1));
    EXPECT_EQ(tree.SetTextColor(RGB(10, 10, 10)), COLORREF(-1));
    EXPECT_EQ(tree.GetBkColor(), RGB(200, 210, 220));
    tree.SetItemHeight(24);
    EXPECT_EQ(tree.GetItemHeight(), 24);
    tree.Expand(games, TVE_EXPAND);
    RECT first{}, second{};
    tree.GetItemRect(games, &first, FALSE);
    tree.GetItemRect(bull, &second, FALSE);
    EXPECT_EQ(second.top - first.top, 24);
    WindowTesting::ProcessPendingMessages();
    // Three rows of 24 pixels end at 72, so this point shows bare background.
    EXPECT_EQ(WindowTesting::PixelAt(tree, POINT{290, 290}), RGB(200, 210, 220));
}

// A tree whose class paints it: a stripe per visible row from the
// control's own geometry, and the mouse moves it hears of.
class SelfPaintedTree : public CTreeCtrl {
public:
    // Counts the calls of OnPaint; tests compare it before and after a change instead of expecting
    // an exact number.
    int paints = 0;
    std::vector<POINT> moves;

protected:
    void OnPaint() override
    {
        ++paints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(1, 2, 3));
        for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
            RECT row{};
            // An item without a rectangle gets no stripe. The stripe is 2 pixels high and runs the
            // full width of the row, so a pixel at the row's top tells whether the row was painted
            // here.
            if (GetItemRect(item, &row, FALSE))
                dc.FillSolidRect(row.left, row.top, row.right - row.left, 2, RGB(200, 0, 0));
        }
    }
    // Reports the background as erased; OnPaint fills the whole client area anyway.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point) override
    {
        // The control handles the move first, so its own tracking is not lost by the override.
        CTreeCtrl::OnMouseMove(flags, point);
        moves.push_back(point);
    }
};

TEST_F(TreeCtrlTest, AClassThatPaintsTheTreeReplacesTheControlsPainting)
{
    SelfPaintedTree own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, RECT{10, 10, 310, 310}, &parent, 701));
    HTREEITEM top = own.InsertItem(u"Games");
    HTREEITEM child = own.InsertItem(u"Bull hand", top);
    own.SetItemHeight(20);
    WindowTesting::ProcessPendingMessages();
    RECT row{};
    ASSERT_TRUE(own.GetItemRect(top, &row, FALSE));
    // The first row has its stripe at the top. Ten pixels down, in the middle of the 20-pixel row,
    // only the fill colour may show; text drawn by the control would break that.
    EXPECT_EQ(WindowTesting::PixelAt(own, POINT{row.left + 150, row.top}), RGB(200, 0, 0));
    EXPECT_EQ(WindowTesting::PixelAt(own, POINT{row.left + 150, row.top + 10}), RGB(1, 2, 3)) << "no row text of Qt";
    EXPECT_EQ(WindowTesting::PixelAt(own, POINT{150, 250}), RGB(1, 2, 3));

    // Opening an item repaints; the new row shows where the control puts it.
    int before = own.paints;
    ASSERT_TRUE(own.Expand(top, TVE_EXPAND));
    WindowTesting::ProcessPendingMessages();
    EXPECT_GT(own.paints, before);
    RECT childRow{};
    ASSERT_TRUE(own.GetItemRect(child, &childRow, FALSE));
    // The child's row follows directly, one item height of 20 further down.
    EXPECT_EQ(childRow.top, row.top + 20);
    EXPECT_EQ(WindowTesting::PixelAt(own, POINT{150, childRow.top}), RGB(200, 0, 0));
    EXPECT_EQ(own.GetNextVisibleItem(top), child);
    EXPECT_EQ(own.HitTest(POINT{150, childRow.top + 5}), child);

    // Selection by the mouse and its notification work as before, and a
    // move with no button down reaches the class.
    POINT onChild{150, childRow.top + 5};
    WindowTesting::InjectMouse(own, WM_MOUSEMOVE, onChild);
    ASSERT_FALSE(own.moves.empty());
    EXPECT_EQ(own.moves.back().y, onChild.y);
    WindowTesting::Click(own, onChild);
    EXPECT_EQ(own.GetSelectedItem(), child);
    // The parent's handler looks the item up in the fixture's own tree, not in this one, so the
    // check is only that a click notification arrived.
    EXPECT_FALSE(clicks.empty());

    // Each change to what a row shows asks the class to paint again; the
    // item is the selected one, so its normal image is not the one Qt
    // would draw.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a caption", [&] { own.SetItemText(child, u"Bull hand 2"); }},
        {"the normal image", [&] { own.SetItemImage(child, 3, 0); }},
        {"the selected image", [&] { own.SetItemImage(child, 3, 1); }},
        {"a bold caption", [&] { own.SetItemState(child, TVIS_BOLD, TVIS_BOLD); }},
    };
    // Each change is made and processed on its own with a fresh count, so a repaint for one cannot
    // pass for the next. The two image rows differ only in the selected image, 0 and then 1, so
    // the second tests that value alone.
    for (const auto& [change, make] : changes) {
        before = own.paints;
        make();
        WindowTesting::ProcessPendingMessages();
        EXPECT_GT(own.paints, before) << change;
    }
}

}
