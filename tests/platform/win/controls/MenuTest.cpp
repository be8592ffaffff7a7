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
        if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(LOWORD(DWORD(wParam)));
            return 0;
        }
        if (message == WM_INITMENUPOPUP)
            ++initPopups;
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
        MenuTesting::SetChooser(nullptr);
        owner.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }
    // Chooses these positions, one per menu level as it opens.
    void Choose(std::vector<int> path)
    {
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
    menu.AppendMenu(MF_POPUP, UINT_PTR(more.Detach()), u"More");
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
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
    EXPECT_EQ(owner.initPopups, 6);

    Choose({3, 0});
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, &owner));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{40001}));
    EXPECT_EQ(opened.back(), menu.GetSubMenu(3));
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnWithTheirState)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_OWNERDRAW, 1, ULONG_PTR(0xA1));
    menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 2, ULONG_PTR(0xA2));
    menu.AppendMenu(MF_OWNERDRAW | MF_GRAYED, 3, ULONG_PTR(0xA3));
    owner.onDrawItem = [](const DRAWITEMSTRUCT& item) {
        CDC dc;
        dc.Attach(item.hDC);
        dc.FillSolidRect(&item.rcItem, (item.itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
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
    EXPECT_FALSE(AppendMenu(top, MF_POPUP, UINT_PTR(top), u"itself"));
    ASSERT_TRUE(AppendMenu(sub, MF_STRING, 7, u"seven"));
    EXPECT_EQ(CheckMenuItem(top, 7, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));   // found in the sub-menu
    EXPECT_EQ(EnableMenuItem(top, 9, MF_BYCOMMAND | MF_GRAYED), UINT(-1));
    ASSERT_TRUE(DestroyMenu(top));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(AppendMenu(sub, MF_STRING, 8, u"eight"));
    EXPECT_EQ(GetMenuItemCount(top), -1);
    EXPECT_FALSE(TrackPopupMenu(top, TPM_RETURNCMD, 0, 0, 0, owner.m_hWnd, nullptr));
    EXPECT_FALSE(DestroyMenu(top));
}

}
