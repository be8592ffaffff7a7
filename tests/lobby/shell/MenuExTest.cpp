// The lobby's owner-drawn popup menu, built from this test program's own
// menu resources: 313 (the item bag's menu) and 400 (nested popups, a
// separator, a grayed and a checked command). With JV_SCREENSHOT_DIR set,
// the open item-bag menu is also saved there as popup-menu.png.
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include "CDC.h"
#include "GdiObjects.h"
#include "MenuEx.h"
#include "WindowTestSupport.h"

namespace {

constexpr UINT kBagMenu = 313;
constexpr UINT kNestedMenu = 400;

// Draws one entry of `menu` on a picture of the given size.
QImage DrawEntry(CMenuEx& menu, const tagMENUITEM& item, UINT state, int width, int height)
{
    CDC dc;
    CBitmap bitmap;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, width, height));
    CBitmap* old = dc.SelectObject(&bitmap);
    // A colour unlike the menu's background, so that a part DrawItem leaves unpainted does not
    // pass for a painted one.
    dc.FillSolidRect(0, 0, width, height, RGB(1, 2, 3));
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = UINT(item.nID);
    draw.itemState = state;
    draw.hDC = dc.m_hDC;
    draw.rcItem = Rect(0, 0, width, height);
    // The record's address travels in itemData, which is how DrawItem learns what to draw. The
    // record must therefore live until the call returns.
    draw.itemData = reinterpret_cast<ULONG_PTR>(&item);
    menu.DrawItem(&draw);
    // The pixels are copied one by one because the bitmap ends with this function, while the
    // picture is returned.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(GetRValue(dc.GetPixel(x, y)), GetGValue(dc.GetPixel(x, y)),
                                        GetBValue(dc.GetPixel(x, y))));
    // The old bitmap goes back first, since GDI does not delete a bitmap that is still selected
    // into a device context.
    dc.SelectObject(old);
    return picture;
}

// Turns a picture's pixel into a COLORREF, whose lowest byte is red. The expected 0xFFF3EF below
// is thus red EF, green F3, blue FF.
COLORREF At(const QImage& picture, int x, int y)
{
    return ColourOf(picture.pixel(x, y));
}

// The owner of the open menus; it sees only commands.
class MenuOwner : public FrameStandIn {
public:
    // The drawing and measuring messages that reached the owner. It must stay empty, as the menu
    // serves these messages itself.
    std::vector<UINT> drawRequests;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM || message == WM_MEASUREITEM)
            drawRequests.push_back(message);
        return FrameStandIn::WindowProc(message, wParam, lParam);
    }
};

class MenuExTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.CreateFrame(Rect(0, 0, 400, 300))); }
    void TearDown() override
    {
        // The chooser is set through a static call and outlives a test. It is cleared here so that
        // the next test does not run a lambda whose captured locals are gone.
        MenuTesting::SetChooser(nullptr);
        owner.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    MenuOwner owner;
};

TEST_F(MenuExTest, TheItemBagMenuBecomesOwnerDrawnEntriesWithTheirRecords)
{
    CMenuEx menu;
    ASSERT_TRUE(menu.CreateFromMenu(kBagMenu));
    // The failed second call must also leave the first menu as it was, which the count of one
    // below confirms.
    EXPECT_FALSE(menu.CreateFromMenu(kBagMenu)) << "the object already holds a menu";
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    HMENU bag = menu.GetSubMenu(0);
    ASSERT_TRUE(IsMenu(bag));
    ASSERT_EQ(menu.SubMenus().size(), 1u);
    // The permanent map leads from the popup's handle to the very object the top menu keeps in
    // SubMenus.
    EXPECT_EQ(CMenu::FromHandlePermanent(bag), menu.SubMenus()[0].get());

    // Two records for two commands: the top-level entry that opens the popup has none.
    ASSERT_EQ(menu.Items().size(), 2u);
    struct Row {
        UINT id;
        const char16_t* text;
    };
    const Row rows[] = {{32777, u"使用"}, {32778, u"购买"}};
    for (int position = 0; position < 2; ++position) {
        const tagMENUITEM& item = *menu.Items()[size_t(position)];
        EXPECT_EQ(item.nID, int(rows[position].id));
        EXPECT_EQ(item.strText, CString(rows[position].text));
        EXPECT_EQ(item.nImageIndex, -1);
        EXPECT_EQ(GetMenuItemID(bag, position), rows[position].id);
        EXPECT_EQ(GetMenuState(bag, UINT(position), MF_BYPOSITION), MF_OWNERDRAW);
    }

    // Chosen like the user would: the entries are drawn by the menu, not the owner.
    MenuTesting::SetChooser([](HMENU) { return 1; });
    // TPM_RETURNCMD makes the call return the chosen command's id. The chooser's answer 1 is a
    // position, so the second row's 32778 comes back.
    EXPECT_EQ(UINT(TrackPopupMenu(bag, TPM_RETURNCMD, 50, 50, 0, owner.m_hWnd, nullptr)), 32778u);
    EXPECT_TRUE(owner.drawRequests.empty());

    CMenuEx missing;
    EXPECT_FALSE(missing.CreateFromMenu(999)) << "no such menu resource";
    EXPECT_EQ(missing.m_hMenu, nullptr);
}

TEST_F(MenuExTest, NestedPopupsAreBuiltRecursivelyAndFreedWithTheTopObject)
{
    // Kept outside the scope, so that the handles can still be tested after the menu object is
    // gone.
    HMENU outer = nullptr;
    HMENU inner = nullptr;
    {
        CMenuEx menu;
        ASSERT_TRUE(menu.CreateFromMenu(kNestedMenu));
        // The top-level entries stay plain; the popup's entries are drawn.
        ASSERT_EQ(menu.GetMenuItemCount(), 3u);
        EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION), 0u);
        EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
        outer = menu.GetSubMenu(2);
        ASSERT_NE(outer, nullptr);
        inner = GetSubMenu(outer, 3);
        ASSERT_NE(inner, nullptr);

        struct Row {
            HMENU menu;
            UINT position;
            UINT state;
        };
        // The flags from the resource must survive the change to owner drawing: separator, grayed,
        // popup and checked are each found together with MF_OWNERDRAW.
        const Row rows[] = {
            {outer, 0, MF_OWNERDRAW},
            {outer, 1, MF_SEPARATOR | MF_OWNERDRAW},
            {outer, 2, MF_GRAYED | MF_OWNERDRAW},
            {outer, 3, MF_POPUP | MF_OWNERDRAW},
            {inner, 1, MF_SEPARATOR | MF_OWNERDRAW},
            {inner, 2, MF_CHECKED | MF_OWNERDRAW},
        };
        for (const Row& row : rows)
            EXPECT_EQ(GetMenuState(row.menu, row.position, MF_BYPOSITION), row.state) << row.position;

        std::vector<int> ids;
        for (const auto& item : menu.Items())
            ids.push_back(item->nID);
        // The outer popup's four records come first, then the inner one's three. A separator's
        // record carries 0 and the nested popup's entry -1, since neither has a command id.
        EXPECT_EQ(ids, (std::vector<int>{11, 0, 12, -1, 21, 0, 22}));
        EXPECT_EQ(menu.Items()[3]->strText, CString(u"inner"));
        ASSERT_EQ(menu.SubMenus().size(), 2u);
        EXPECT_EQ(CMenu::FromHandlePermanent(inner), menu.SubMenus()[1].get());

        std::vector<int> path{3, 2};
        // The chooser is asked once for each menu opened, and the closure keeps the level between
        // calls. Position 3 of the outer popup opens the inner one, and position 2 there is
        // command 22.
        MenuTesting::SetChooser([&path, level = size_t(0)](HMENU) mutable { return path[level++]; });
        EXPECT_EQ(UINT(TrackPopupMenu(outer, TPM_RETURNCMD, 50, 50, 0, owner.m_hWnd, nullptr)), 22u);
        // Position 2 of the outer popup is the grayed command 12. Choosing it must give 0, the
        // same as choosing nothing.
        MenuTesting::SetChooser([](HMENU) { return 2; });
        EXPECT_EQ(TrackPopupMenu(outer, TPM_RETURNCMD, 50, 50, 0, owner.m_hWnd, nullptr), 0) << "grayed";
    }
    // The menu's destructor has run here. Both levels of handles must be invalid, and the
    // permanent map must no longer hold the inner object.
    EXPECT_FALSE(IsMenu(outer));
    EXPECT_FALSE(IsMenu(inner));
    EXPECT_EQ(CMenu::FromHandlePermanent(inner), nullptr);
}

TEST_F(MenuExTest, EntriesAreMeasuredFromTheirTextsAndSeparatorsAreLow)
{
    CMenuEx menu;
    ASSERT_TRUE(menu.CreateFromMenu(kNestedMenu));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    struct Row {
        size_t record;
        int extra;   // beyond the text and the icon column
        UINT height;
    };
    // Records 0 and 2 are commands and 3 is the nested popup's entry, which is 15 pixels wider. A
    // text 40 pixels wide gives 64 for a command and 79 for the popup.
    const Row rows[] = {{0, 0, 26}, {2, 0, 26}, {3, 15, 26}};
    for (const Row& row : rows) {
        const tagMENUITEM& item = *menu.Items()[row.record];
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemData = reinterpret_cast<ULONG_PTR>(&item);
        menu.MeasureItem(&measure);
        EXPECT_EQ(int(measure.itemWidth), dc.GetTextExtent(item.strText).cx + 24 + row.extra) << row.record;
        EXPECT_EQ(measure.itemHeight, row.height) << row.record;
    }
    MEASUREITEMSTRUCT separator{};
    // A wrong height beforehand, so the 10 must have been written by MeasureItem.
    separator.itemHeight = 99;
    separator.itemData = reinterpret_cast<ULONG_PTR>(menu.Items()[1].get());
    menu.MeasureItem(&separator);
    EXPECT_EQ(separator.itemHeight, 10u);
}

TEST_F(MenuExTest, EntriesAreDrawnWithTheColumnTheFrameAndTheEtchedLine)
{
    CMenuEx menu;
    ASSERT_TRUE(menu.CreateFromMenu(kNestedMenu));
    const tagMENUITEM& command = *menu.Items()[0];
    const tagMENUITEM& separator = *menu.Items()[1];
    constexpr int kWidth = 120;

    QImage plain = DrawEntry(menu, command, 0, kWidth, 26);
    // The icon column covers x 0 to 23 and the text area starts at 24, so the pixels on both sides
    // of that border are checked.
    EXPECT_EQ(At(plain, 0, 0), kMenuExIconColumn);
    EXPECT_EQ(At(plain, 23, 25), kMenuExIconColumn);
    EXPECT_EQ(At(plain, 24, 0), COLORREF(0xFFF3EF));
    EXPECT_EQ(At(plain, kWidth - 1, 25), COLORREF(0xFFF3EF));

    // Selected: a one-pixel frame round the whole entry, filled inside,
    // over the icon column too.
    QImage selected = DrawEntry(menu, command, ODS_SELECTED, kWidth, 26);
    // The four corners and a point on each side. A frame drawn one pixel too large or too small
    // would miss some of them.
    for (POINT edge : {POINT{0, 0}, POINT{kWidth - 1, 0}, POINT{0, 25}, POINT{kWidth - 1, 25}, POINT{60, 0},
                       POINT{60, 25}, POINT{0, 13}, POINT{kWidth - 1, 13}})
        EXPECT_EQ(At(selected, edge.x, edge.y), kMenuExHighlightFrame) << edge.x << "," << edge.y;
    // The point (10, 13) lies in the icon column and shows that the highlight's fill covers it.
    for (POINT inside : {POINT{1, 1}, POINT{10, 13}, POINT{kWidth - 2, 24}, POINT{kWidth - 10, 2}})
        EXPECT_EQ(At(selected, inside.x, inside.y), kMenuExHighlightFill) << inside.x << "," << inside.y;

    // A separator: the dark line over the light one, from the text's left
    // edge to two pixels short of the right, in the middle of the text area.
    QImage line = DrawEntry(menu, separator, ODS_SELECTED, kWidth, 10);
    EXPECT_EQ(At(line, 10, 6), kMenuExIconColumn);
    EXPECT_EQ(At(line, 34, 6), kMenuExEtchDark);
    EXPECT_EQ(At(line, 80, 6), kMenuExEtchDark);
    EXPECT_EQ(At(line, 80, 7), kMenuExEtchLight);
    EXPECT_EQ(At(line, kWidth - 3, 7), kMenuExEtchLight);
    // The neighbours of the line: x 33 before its start at 34, x 118 after its last pixel at 117,
    // and the rows 5 and 8 above and below the pair.
    for (POINT background : {POINT{33, 6}, POINT{80, 5}, POINT{80, 8}, POINT{kWidth - 2, 6}, POINT{kWidth - 1, 0}})
        EXPECT_EQ(At(line, background.x, background.y), COLORREF(0xFFF3EF)) << background.x << "," << background.y;
}

// Opens the item bag's menu with the pointer on its first entry and saves
// the picture when a screenshot folder is named.
TEST_F(MenuExTest, TheOpenMenuShowsTheHighlightUnderThePointer)
{
    CMenuEx menu;
    ASSERT_TRUE(menu.CreateFromMenu(kBagMenu));
    QImage shown;
    // The chooser is called while the menu is open, the one moment when it can be grabbed. Its
    // answer -1 chooses nothing, so TrackPopupMenu returns 0.
    MenuTesting::SetChooser([&shown](HMENU) {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (open && !open->actions().isEmpty()) {
            // Making the action active stands in for a pointer resting on the entry.
            open->setActiveAction(open->actions().front());
            shown = open->grab().toImage();
        }
        return -1;
    });
    EXPECT_EQ(TrackPopupMenu(menu.GetSubMenu(0), TPM_RETURNCMD, 60, 60, 0, owner.m_hWnd, nullptr), 0);
    ASSERT_FALSE(shown.isNull());
    // The first entry is framed; the second shows the icon column and the background.
    int second = shown.height() - 1 - 13;
    EXPECT_EQ(ColourOf(shown.pixel(shown.width() / 2, second)), COLORREF(0xFFF3EF));
    EXPECT_EQ(ColourOf(shown.pixel(shown.width() / 2, second - 26)), kMenuExHighlightFill);

    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR")) {
        // A margin of 20 pixels on each side. The shadow lies 3 pixels right of and below the
        // menu, which is painted over it.
        QImage framed(shown.width() + 40, shown.height() + 40, QImage::Format_RGB32);
        framed.fill(QColor(0xD8, 0xE6, 0xF4));
        QPainter painter(&framed);
        painter.fillRect(QRect(23, 23, shown.width(), shown.height()), QColor(0xA8, 0xB8, 0xCC));
        painter.drawImage(20, 20, shown);
        // The painter must let go of the picture before it is scaled and saved.
        painter.end();
        const std::string file = std::string(folder) + "/popup-menu.png";
        EXPECT_TRUE(framed.scaled(framed.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(QString::fromStdString(file)));
    }
}

}
