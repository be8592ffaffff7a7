/*
 * Drives menus without a user: a chooser answers with a position for each menu that opens, and the
 * tests check the returned command, the messages reaching the owner and the drawing requests. A
 * second group covers the stored form, where text becomes a tree of MenuEntry, the tree is packed
 * into bytes, and the bytes are parsed back or loaded as a live menu. BagMenu is the tree these
 * tests share, so changing it also means changing kBagMenuText, the patched byte offsets and the
 * expected rows of the menu bar.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CDC.h"
#include "CMenu.h"
#include "ControlTestSupport.h"

namespace {

// An owner that also keeps the menu commands (WM_COMMAND without a control).
class MenuOwner : public ParentWindow {
public:
    std::vector<UINT> commands;
    int initPopups = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A menu command comes with lParam 0, whereas a control puts its handle there. Menu
        // commands stop here; the rest goes on to ParentWindow.
        if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(LOWORD(DWORD(wParam)));
            return 0;
        }
        if (message == WM_INITMENUPOPUP)
            ++initPopups;
        // The size is filled in before the message is passed on, so the base handler sees the
        // finished item.
        if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item->itemWidth = 120;
            item->itemHeight = 22;
        }
        return ParentWindow::WindowProc(message, wParam, lParam);
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override
    {
        // The chooser holds a pointer to this fixture and would outlive it, so it is removed
        // first. The remaining messages are then processed while the owner object still exists.
        MenuTesting::SetChooser(nullptr);
        owner.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }
    // Chooses these positions, one per menu level as it opens.
    void Choose(std::vector<int> path)
    {
        // The lambda owns its copy of the path and moves level on each time a menu opens: {3, 0}
        // answers 3 for the top menu and 0 for its sub-menu. Once the path is used up it answers
        // -1, which dismisses the menu.
        MenuTesting::SetChooser([this, path, level = size_t(0)](HMENU menu) mutable {
            opened.push_back(menu);
            return level < path.size() ? path[level++] : -1;
        });
    }

    MenuOwner owner;
    std::vector<HMENU> opened;
};

TEST_F(MenuTest, TheChoiceIsReturnedOrSentToTheOwner)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32777, u"Use");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_CHECKED, 32778, u"Buy");
    CMenu more;
    more.CreatePopupMenu();
    more.AppendMenu(MF_STRING, 40001, u"Give");
    more.AppendMenu(MF_STRING | MF_GRAYED, 40002, u"Sell");
    // Detach hands the sub-menu over to menu; otherwise the destructor of more would destroy a
    // handle that menu still uses.
    menu.AppendMenu(MF_POPUP, UINT_PTR(more.Detach()), u"More");
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    // An item that opens a sub-menu has no command id, which is reported as -1.
    EXPECT_EQ(menu.GetMenuItemID(3), UINT(-1));
    EXPECT_EQ(menu.GetMenuState(32778, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);

    struct Row {
        std::vector<int> path;
        UINT result;
    };
    const Row rows[] = {
        {{0}, 32777}, {{2}, 32778}, {{3, 0}, 40001},
        {{1}, 0},        // a separator chooses nothing
        {{3, 1}, 0},     // nor does a grayed item
        {{-1}, 0},       // dismissed
    };
    for (const Row& row : rows) {
        Choose(row.path);
        EXPECT_EQ(UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 100, 100, &owner)), row.result);
    }
    EXPECT_TRUE(owner.commands.empty());
    // One for each of the six calls above. Opening the sub-menu for {3, 0} and {3, 1} is not
    // expected to add to the count.
    EXPECT_EQ(owner.initPopups, 6);

    Choose({3, 0});
    // Without TPM_RETURNCMD the result tells just success, and the id goes to the owner as
    // WM_COMMAND. It has to be there as soon as the call returns, since no messages are processed
    // in between.
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, &owner));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{40001}));
    EXPECT_EQ(opened.back(), menu.GetSubMenu(3));
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnWithTheirState)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // For an owner-drawn item the last argument is a data word instead of a text. The words are
    // 0xA0 plus the id, so each drawing request can be matched with its item.
    menu.AppendMenu(MF_OWNERDRAW, 1, ULONG_PTR(0xA1));
    menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 2, ULONG_PTR(0xA2));
    menu.AppendMenu(MF_OWNERDRAW | MF_GRAYED, 3, ULONG_PTR(0xA3));
    owner.onDrawItem = [](const DRAWITEMSTRUCT& item) {
        CDC dc;
        dc.Attach(item.hDC);
        dc.FillSolidRect(&item.rcItem, (item.itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
        // Detach keeps the local CDC from deleting a device context that belongs to the menu when
        // it goes out of scope.
        dc.Detach();
    };
    Choose({1});
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 50, 50, &owner), 2);

    ASSERT_EQ(owner.measured.size(), 3u);
    EXPECT_EQ(owner.measured[0].type, UINT(ODT_MENU));
    EXPECT_EQ(owner.measured[2].data, ULONG_PTR(0xA3));
    // Each item drawn as the menu opens, then the chosen one highlighted.
    std::vector<std::pair<UINT, UINT>> drawn;
    for (const DrawnItem& item : owner.drawn) {
        EXPECT_EQ(item.type, UINT(ODT_MENU));
        EXPECT_EQ(item.data, ULONG_PTR(0xA0 + item.itemId));
        drawn.emplace_back(item.itemId, item.state);
    }
    using D = std::pair<UINT, UINT>;
    // The three opening draws and at least one for the highlight; how many more redraws follow is
    // left open, so the highlighted item is searched for after the first three.
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(std::vector<D>(drawn.begin(), drawn.begin() + 3),
              (std::vector<D>{D{1, 0}, D{2, ODS_CHECKED}, D{3, ODS_GRAYED | ODS_DISABLED}}));
    EXPECT_NE(std::find(drawn.begin() + 3, drawn.end(), D{2, ODS_CHECKED | ODS_SELECTED}), drawn.end());
}

TEST_F(MenuTest, DestroyedMenusAndTheirSubMenusAreRefused)
{
    HMENU top = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(top, MF_POPUP, UINT_PTR(sub), u"sub"));
    // A menu placed inside itself would form a loop, so this is refused.
    EXPECT_FALSE(AppendMenu(top, MF_POPUP, UINT_PTR(top), u"itself"));
    ASSERT_TRUE(AppendMenu(sub, MF_STRING, 7, u"seven"));
    // The call returns the state before the change, hence unchecked, although it has just set the
    // mark.
    EXPECT_EQ(CheckMenuItem(top, 7, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));   // found in the sub-menu
    EXPECT_EQ(EnableMenuItem(top, 9, MF_BYCOMMAND | MF_GRAYED), UINT(-1));
    // Destroying the top menu takes its sub-menu along. Both handles are stale from here on, and
    // each later call has to fail without touching them.
    ASSERT_TRUE(DestroyMenu(top));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(AppendMenu(sub, MF_STRING, 8, u"eight"));
    EXPECT_EQ(GetMenuItemCount(top), -1);
    EXPECT_FALSE(TrackPopupMenu(top, TPM_RETURNCMD, 0, 0, 0, owner.m_hWnd, nullptr));
    EXPECT_FALSE(DestroyMenu(top));
}

}

namespace {

// Leaves kind at its default, unlike the two helpers below, which set it.
MenuEntry Command(WORD id, std::u16string text, bool grayed = false, bool checked = false)
{
    MenuEntry entry;
    entry.id = id;
    entry.text = std::move(text);
    entry.grayed = grayed;
    entry.checked = checked;
    return entry;
}

MenuEntry Separator()
{
    MenuEntry entry;
    entry.kind = MenuEntryKind::Separator;
    return entry;
}

MenuEntry Popup(std::u16string text, std::vector<MenuEntry> entries)
{
    MenuEntry entry;
    entry.kind = MenuEntryKind::Popup;
    entry.text = std::move(text);
    entry.entries = std::move(entries);
    return entry;
}

// The Chinese texts are spelled as UTF-8 bytes, so they don't depend on the encoding of the
// source. Two spaces make one level; the comment, the blank line, the CR LF ending and the space
// inside a text are there to be coped with.
const char* const kBagMenuText =
    "# the item bag\n"
    "popup \xE9\x81\x93\xE5\x85\xB7\n"          // 道具
    "  item 32777 \xE4\xBD\xBF\xE7\x94\xA8\n"   // 使用
    "  separator\r\n"
    "\n"
    "  item 32778 [grayed,checked] \xE8\xB4\xAD \xE4\xB9\xB0\n"   // "购 买"
    "  popup more\n"
    "    item 5 deep\n"
    "item 9 [checked] top\n";

std::vector<MenuEntry> BagMenu()
{
    return {Popup(u"道具", {Command(32777, u"使用"), Separator(), Command(32778, u"购 买", true, true),
                            Popup(u"more", {Command(5, u"deep")})}),
            Command(9, u"top", false, true)};
}

TEST(MenuResourceTest, TheTextFormIsReadAndSurvivesPackingIntoBytes)
{
    std::optional<std::vector<MenuEntry>> read = ParseMenuText(kBagMenuText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, BagMenu());
    // Text and bytes are checked against the same tree, so a loss in packing can't be hidden by an
    // equal loss in reading the text.
    std::optional<std::vector<BYTE>> bytes = PackMenuResource(*read);
    ASSERT_TRUE(bytes.has_value());
    std::optional<std::vector<MenuEntry>> parsed = ParseMenuResource(bytes->data(), bytes->size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, BagMenu());
}

TEST(MenuResourceTest, TextsThatAreNoMenuAreRefusedAtTheirLine)
{
    struct Case {
        const char* text;
        size_t line;
    };
    const Case cases[] = {
        {"item 1 a\n   item 2 b\n", 2},         // odd indent
        {"item 1 a\n  item 2 b\n", 2},          // indented under a command
        {"popup p\n    item 2 b\n", 2},         // two levels at once
        {"entry 1 a\n", 1},
        {"item 0 zero\n", 1},
        {"item 65536 big\n", 1},
        {"item 12x a\n", 1},
        {"item 3\n", 1},                        // no text
        {"item 3 [bold] a\n", 1},
        {"item 3 [grayed a\n", 1},
        {"separator x\n", 1},
        {"popup\n", 1},
    };
    for (const Case& c : cases) {
        // Lines count from 1, so a line left at 0 would show that the parser did not report one.
        size_t line = 0;
        EXPECT_FALSE(ParseMenuText(c.text, &line).has_value()) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
    std::string deep;
    // Writes kMaxMenuDepth + 2 popups, each two spaces further in than the one before, so every
    // line is well formed and the depth alone is the reason for refusal.
    for (size_t level = 0; level <= kMaxMenuDepth + 1; ++level)
        deep += std::string(2 * level, ' ') + "popup p\n";
    EXPECT_FALSE(ParseMenuText(deep).has_value()) << "popups nested too deep";
}

TEST(MenuResourceTest, DamagedBytesAreRefusedWhole)
{
    std::vector<BYTE> good = *PackMenuResource(BagMenu());
    // Tries every shorter length, from no bytes at all to one byte missing; not one of them may
    // yield a partial menu.
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ParseMenuResource(good.data(), size).has_value()) << "cut at " << size;
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ParseMenuResource(longer.data(), longer.size()).has_value()) << "a byte after the end";

    // Offsets in the first entry (the popup at byte 4) and its first command (at 4 + 8 + 4).
    struct Patch {
        // An entry has a head of 8 bytes: kind at 0, state at 1, id at 2, text length at 4 and
        // entry count at 6, followed by its text in 16-bit units. So 8 is the popup's text length
        // (4 + 4) and 22 the first command's entry count (16 + 6).
        size_t offset;
        BYTE value;
        const char* what;
    };
    const Patch patches[] = {
        {0, 2, "format"},
        {4, 3, "kind"},
        {5, 4, "state bit"},
        {6, 1, "a popup with an id"},
        {16, 1, "a command turned separator keeps its text"},
        {22, 1, "a command with entries"},
        {8, 0xFF, "text longer than the data"},
    };
    for (const Patch& patch : patches) {
        // A fresh copy for each patch, so exactly one byte is wrong at a time.
        std::vector<BYTE> bad = good;
        bad[patch.offset] = patch.value;
        EXPECT_FALSE(ParseMenuResource(bad.data(), bad.size()).has_value()) << patch.what;
    }
    std::vector<BYTE> zeroInText = good;
    // 24 is 16 + 8, just past the command's head; both bytes are cleared because one unit takes
    // two.
    zeroInText[24] = zeroInText[25] = 0;   // the first unit of the first command's text
    EXPECT_FALSE(ParseMenuResource(zeroInText.data(), zeroInText.size()).has_value()) << "a zero inside a text";
    // The length 3 is given because a string built from the bare literal would end at the zero.
    EXPECT_FALSE(PackMenuResource({Command(1, std::u16string(u"a\0b", 3))}));
    EXPECT_FALSE(PackMenuResource({Popup(u"p", {}), Command(1, std::u16string(kMaxMenuTextLength + 1, u'x'))}));
    // A separator may carry no text, the same rule that the patch at offset 16 breaks on the
    // reading side.
    MenuEntry labelled = Separator();
    labelled.text = u"x";
    EXPECT_FALSE(PackMenuResource({labelled}));
}

TEST_F(MenuTest, AMenuResourceBecomesAMenuBarWithItsPopupsAndStates)
{
    std::vector<BYTE> bytes = *PackMenuResource(BagMenu());
    CMenu bar;
    ASSERT_TRUE(bar.Attach(LoadMenuIndirect(bytes.data(), bytes.size())));
    ASSERT_EQ(bar.GetMenuItemCount(), 2u);
    EXPECT_EQ(bar.GetMenuItemID(1), 9u);
    EXPECT_EQ(bar.GetMenuState(9, MF_BYCOMMAND), MF_CHECKED);
    HMENU bag = bar.GetSubMenu(0);
    ASSERT_TRUE(IsMenu(bag));
    CString text;
    // The result is the length in UTF-16 units, 2 for the two characters, not a number of bytes.
    EXPECT_EQ(bar.GetMenuString(0, text, MF_BYPOSITION), 2);
    EXPECT_EQ(text, CString(u"道具"));

    struct Row {
        UINT id;
        UINT state;
        const char16_t* text;
    };
    // The separator reports id 0 and the popup -1. The states are compared whole, so a stray flag
    // would fail as well.
    const Row rows[] = {{32777, 0, u"使用"}, {0, MF_SEPARATOR, u""}, {32778, MF_GRAYED | MF_CHECKED, u"购 买"},
                        {UINT(-1), MF_POPUP, u"more"}};
    ASSERT_EQ(GetMenuItemCount(bag), 4);
    for (int position = 0; position < 4; ++position) {
        const Row& row = rows[position];
        EXPECT_EQ(GetMenuItemID(bag, position), row.id) << position;
        EXPECT_EQ(GetMenuState(bag, UINT(position), MF_BYPOSITION), row.state) << position;
        GetMenuString(bag, UINT(position), text, MF_BYPOSITION);
        EXPECT_EQ(text, CString(row.text)) << position;
    }
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bag, 3), 0), 5u);

    // Goes through three levels: the first popup of the bar, its item "more" at position 3, then
    // "deep" with id 5.
    Choose({0, 3, 0});
    EXPECT_EQ(UINT(TrackPopupMenu(bar, TPM_RETURNCMD, 10, 10, 0, owner.m_hWnd, nullptr)), 5u);
    // Three bytes end before the first entry, which begins at byte 4, so no menu is made.
    EXPECT_EQ(LoadMenuIndirect(bytes.data(), 3), nullptr);
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(313)) << "this program carries no menus";
}

TEST_F(MenuTest, InsertAndModifyKeepOrReplaceSubMenus)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, u"one");
    menu.AppendMenu(MF_STRING, 3, u"three");
    ASSERT_TRUE(menu.InsertMenu(1, MF_BYPOSITION | MF_STRING, 2, u"two"));
    ASSERT_TRUE(menu.InsertMenu(3, MF_BYCOMMAND | MF_STRING, 22, u"before three"));
    EXPECT_FALSE(menu.InsertMenu(99, MF_BYCOMMAND | MF_STRING, 23, u"no such command"));
    // By position, a place past the end appends, while the unknown command 99 above fails. The ids
    // go from 1, 3 to 1, 2, 3, then 1, 2, 22, 3, and the separator adds 0.
    ASSERT_TRUE(menu.InsertMenu(99, MF_BYPOSITION | MF_SEPARATOR));
    std::vector<UINT> ids;
    for (UINT position = 0; position < menu.GetMenuItemCount(); ++position)
        ids.push_back(menu.GetMenuItemID(int(position)));
    EXPECT_EQ(ids, (std::vector<UINT>{1, 2, 22, 3, 0}));

    HMENU kept = CreatePopupMenu();
    AppendMenu(kept, MF_STRING, 7, u"seven");
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_POPUP, UINT_PTR(kept), u"sub"));
    // Turned owner-drawn with the same sub-menu: the sub-menu stays.
    ASSERT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, UINT_PTR(kept), ULONG_PTR(0xB0)));
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_EQ(menu.GetSubMenu(0), kept);
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION), MF_POPUP | MF_OWNERDRAW);
    // Replaced by a command: the sub-menu goes with it.
    ASSERT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_STRING, 8, u"eight"));
    EXPECT_FALSE(IsMenu(kept));
    EXPECT_EQ(menu.GetMenuItemID(0), 8u);
    EXPECT_FALSE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, UINT_PTR(menu.m_hMenu), u"itself"));
    // Unlike an insertion past the end, a change needs an existing item, and there is none at 40.
    EXPECT_FALSE(menu.ModifyMenu(40, MF_BYPOSITION | MF_STRING, 1, u"none"));
}

// A menu object that measures and draws its own items.
class SelfDrawnMenu : public CMenu {
public:
    std::vector<UINT> measured;
    std::vector<std::pair<UINT, UINT>> drawn;

    // The separator in this test has id 0 and gets a lower height than the commands.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        measured.push_back(item->itemID);
        item->itemWidth = 90;
        item->itemHeight = (item->itemID == 0) ? 10 : 26;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.emplace_back(item->itemID, item->itemState); }
};

TEST_F(MenuTest, AMenuObjectDrawsItsOwnItemsInsteadOfTheOwner)
{
    SelfDrawnMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_OWNERDRAW, 11, ULONG_PTR(1));
    menu.AppendMenu(MF_SEPARATOR);
    // The separator is appended plain and then made owner-drawn, which gives it the data word 2
    // and keeps it a separator.
    ASSERT_TRUE(menu.ModifyMenu(1, MF_BYPOSITION | MF_SEPARATOR | MF_OWNERDRAW, 0, ULONG_PTR(2)));
    menu.AppendMenu(MF_OWNERDRAW, 12, ULONG_PTR(3));
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);

    Choose({1});   // the separator: nothing is chosen
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 40, &owner), 0);
    Choose({2});
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 40, &owner), 12);
    EXPECT_TRUE(owner.measured.empty());
    EXPECT_TRUE(owner.drawn.empty());
    // The menu opens twice, so just the first three requests are compared: one per item, in menu
    // order, with 0 for the separator.
    EXPECT_EQ(std::vector<UINT>(menu.measured.begin(), menu.measured.begin() + 3), (std::vector<UINT>{11, 0, 12}));
    using D = std::pair<UINT, UINT>;
    EXPECT_NE(std::find(menu.drawn.begin(), menu.drawn.end(), D{12, ODS_SELECTED}), menu.drawn.end());
    EXPECT_EQ(std::find(menu.drawn.begin(), menu.drawn.end(), D{0, ODS_SELECTED}), menu.drawn.end())
        << "a separator is never drawn selected";

    // Detach ends the link between handle and object, so the lookup finds nothing and the menu has
    // to be destroyed by hand.
    HMENU handle = menu.Detach();
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), nullptr);
    DestroyMenu(handle);
}

}
