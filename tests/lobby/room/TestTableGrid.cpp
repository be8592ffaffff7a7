// The table grid, headless: which pictures and cell a room's tables get
// from the game's folder, the lobby's VIP tables and the skin; where
// clicks land; how far it scrolls.
#include <QImage>

#include <gtest/gtest.h>

#include "TableGridWnd.h"
#include "TableStates.h"
#include "TempFolder.h"
#include "WindowMessages.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

namespace {

void Picture(TempFolder& folder, const std::string& name, int width, int height)
{
    std::filesystem::create_directories((folder.path() / name).parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0x60));
    ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / name).string())));
}

TableResourcePaths Paths(TempFolder& folder, WORD chairs, bool clientPresent = true)
{
    TableResourcePaths paths;
    paths.programFolder = CString::FromUtf8(folder.path().string() + "/");
    paths.skinFolder = paths.programFolder + u"Skin/";
    paths.key = u"game";
    paths.chairCount = chairs;
    paths.clientPresent = clientPresent;
    return paths;
}

} // namespace

TEST(TableResource, TheGamesTablesComeFirstThenTheLobbysVipTablesThenTheSkins)
{
    TempFolder folder;
    Picture(folder, "Skin/Room/table4.PNG", 184, 150);
    Picture(folder, "Skin/Room/table2.PNG", 150, 120);
    CTableResource resource;
    // No table picture of the game: the skin's, of the room's chair count
    // or else the four-chair one.
    ASSERT_TRUE(resource.Load(Paths(folder, 2)));
    EXPECT_EQ(resource.CellWidth(), 150);
    ASSERT_TRUE(resource.Load(Paths(folder, 6)));
    EXPECT_EQ(resource.CellWidth(), 184);
    EXPECT_EQ(resource.Background(), RGB(0x20, 0x40, 0x60));

    Picture(folder, "Images/game/Table.png", 120, 100);
    ASSERT_TRUE(resource.Load(Paths(folder, 2)));
    EXPECT_EQ(resource.CellWidth(), 120);
    EXPECT_EQ(resource.CellHeight(), 100);
    EXPECT_FALSE(resource.IsVip());

    // The lobby's layout makes two-chair rooms VIP rooms, with its tables.
    folder.write("Images/Room/TableConfig.ini", "[TABLE-2-CHAIR]\nVIPTABLE=1\n");
    Picture(folder, "Images/Room/vip-table.png", 200, 90);
    ASSERT_TRUE(resource.Load(Paths(folder, 2)));
    EXPECT_TRUE(resource.IsVip());
    EXPECT_EQ(resource.CellWidth(), 200);
    ASSERT_TRUE(resource.Load(Paths(folder, 4)));
    EXPECT_FALSE(resource.IsVip());
    EXPECT_EQ(resource.CellWidth(), 120);

    // Without the client program only the layout is read: the lobby's own
    // drawn tables.
    ASSERT_TRUE(resource.Load(Paths(folder, 4, false)));
    EXPECT_FALSE(resource.HasTablePicture());
    EXPECT_EQ(resource.CellWidth(), CTableResource::kDrawnCellWidth);

    // A layout of another version fails the grid.
    folder.write("Skin/game/TableConfig.ini", "[CONFIG]\nversion=2\n");
    EXPECT_FALSE(resource.Load(Paths(folder, 4, false)));
}

// A user's photo the loader fetches while the room is open replaces the
// fallback picture at the next drawing; a photo once found stays.
TEST(TableResource, APhotoThatArrivesDuringTheVisitIsFoundAtTheNextDrawing)
{
    TempFolder folder;
    CTableResource resource;
    ASSERT_TRUE(resource.Load(Paths(folder, 4)));
    const CString photo = u"Images/Room/logo/5/12345S.bmp";
    EXPECT_EQ(resource.ProgramPicture(photo), nullptr);
    Picture(folder, "Images/Room/logo/5/12345S.bmp", 32, 32);
    CSkinImage* arrived = resource.ProgramPicture(photo);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->GetWidth(), 32);
    EXPECT_EQ(resource.ProgramPicture(photo), arrived);
}

class TableGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RECT place = {0, 0, 400, 300};
        ASSERT_TRUE(m_parent.CreateEx(0, u"JvGridTest", u"grid", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
        Picture(m_folder, "Skin/Room/table4.PNG", 184, 150);
        m_tables.Init(12, 4, 1);
        ASSERT_TRUE(m_grid.CreateGrid(&m_parent, 100));
        ASSERT_TRUE(m_grid.InitResource(Paths(m_folder, 4), false));
        m_grid.MoveWindow(0, 0, 400, 300);
        m_grid.onLeftClick = [this](WORD table, WORD chair) { m_clicks.push_back({table, chair}); };
        m_grid.onRightClick = [this](WORD table, WORD chair) { m_rightClicks.push_back({table, chair}); };
    }

    TempFolder m_folder;
    CWnd m_parent;
    TableStates m_tables;
    CTableFrame m_grid {m_tables};
    std::vector<std::pair<WORD, WORD>> m_clicks;
    std::vector<std::pair<WORD, WORD>> m_rightClicks;
};

TEST_F(TableGridTest, AClickNotifiesOnlyWhereItStartedAndEndedAndATableOutsideItsChairsGivesNoChair)
{
    const CPoint chair0 = m_grid.ChairCentre(3, 0);
    const CPoint chair1 = m_grid.ChairCentre(3, 1);
    WindowTesting::InjectMouse(m_grid.m_hWnd, WM_LBUTTONDOWN, chair0, MK_LBUTTON);
    WindowTesting::InjectMouse(m_grid.m_hWnd, WM_LBUTTONUP, chair1);
    EXPECT_TRUE(m_clicks.empty());
    WindowTesting::Click(m_grid.m_hWnd, chair1);
    WindowTesting::Click(m_grid.m_hWnd, m_grid.TableCentre(3));
    ASSERT_EQ(m_clicks.size(), 2u);
    EXPECT_EQ(m_clicks[0], std::make_pair(WORD(3), WORD(1)));
    EXPECT_EQ(m_clicks[1], std::make_pair(WORD(3), WORD(0xFFFF)));
    // A right click says the same of its chair; it never asks for a seat.
    WindowTesting::InjectMouse(m_grid.m_hWnd, WM_RBUTTONDOWN, chair0, MK_RBUTTON);
    WindowTesting::InjectMouse(m_grid.m_hWnd, WM_RBUTTONUP, chair0);
    ASSERT_EQ(m_rightClicks.size(), 1u);
    EXPECT_EQ(m_rightClicks[0], std::make_pair(WORD(3), WORD(0)));
    EXPECT_EQ(m_clicks.size(), 2u);
}

TEST_F(TableGridTest, ScrollingStaysBetweenTheTopAndTheLastFullPage)
{
    // Two columns of 184 beside the scroll bar, six rows of 150.
    EXPECT_EQ(m_grid.MaxScroll(), 6 * 150 - 300);
    WindowTesting::InjectWheel(m_grid.m_hWnd, CPoint(50, 50), 1200);
    EXPECT_EQ(m_grid.ScrollPosition(), 0);
    WindowTesting::InjectWheel(m_grid.m_hWnd, CPoint(50, 50), -2400);
    EXPECT_EQ(m_grid.ScrollPosition(), m_grid.MaxScroll());
    m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(m_grid.ScrollPosition(), 0);
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_grid.ScrollPosition(), 10);
    m_grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(m_grid.ScrollPosition(), 310);
    m_grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(m_grid.ScrollPosition(), m_grid.MaxScroll());
    // Table 0 is brought back into view from below.
    EXPECT_TRUE(m_grid.ScrollToTable(0));
    EXPECT_EQ(m_grid.ScrollPosition(), 0);
    EXPECT_FALSE(m_grid.ScrollToTable(12));
}

TEST_F(TableGridTest, ABlinkRunsOnRealChairsAndTablesOnly)
{
    EXPECT_TRUE(m_grid.BlinkChair(3, 1));
    EXPECT_TRUE(m_grid.BlinkTable(11));
    EXPECT_FALSE(m_grid.BlinkChair(3, 4));
    EXPECT_FALSE(m_grid.BlinkChair(12, 0));
    EXPECT_FALSE(m_grid.BlinkTable(12));
}

TEST(TableGridStartButton, StandsAtThePendingChairOfATableFaceOtherThanOneWhenClientsStartOnRequest)
{
    TempFolder folder;
    Picture(folder, "Skin/Room/table4.PNG", 184, 150);
    folder.write("Skin/game/TableConfig.ini", "[TABLE-4-CHAIR]\nTableFace=2\nstartbtn_x=70\nstartbtn_y=60\n");
    CWnd parent;
    RECT place = {0, 0, 400, 300};
    ASSERT_TRUE(parent.CreateEx(0, u"JvGridStart", u"grid", WS_POPUP | WS_VISIBLE, place, nullptr, 0));
    TableStates tables;
    CTableFrame grid(tables);
    ASSERT_TRUE(grid.CreateGrid(&parent, 100));
    grid.MoveWindow(0, 0, 400, 300);
    CWnd button;
    RECT small = {0, 0, 10, 10};
    ASSERT_TRUE(button.Create(nullptr, u"start", WS_CHILD, small, &grid, 1100));

    for (bool startOnRequest : {false, true}) {
        ASSERT_TRUE(grid.InitResource(Paths(folder, 4), startOnRequest));
        tables.Init(12, 4, grid.Resource().TableFace());
        grid.SetPendingSeat(3, 1);
        grid.SetStartButton(&button, 3, 1);
        EXPECT_EQ(tables.GetStateBlock(3)->wMarkedChair, 1);
        grid.InvalidateRect(nullptr, FALSE);
        grid.UpdateWindow();
        EXPECT_EQ(button.IsWindowVisible() != FALSE, startOnRequest);
        grid.SetStartButton(nullptr, 3, 1);
        EXPECT_FALSE(button.IsWindowVisible());
        EXPECT_EQ(tables.GetStateBlock(3)->wMarkedChair, 0xFFFF);
    }
    // Table 3 is the second cell of the second row; the button sits at the
    // layout's place in it, 32 x 21.
    grid.SetStartButton(&button, 3, 1);
    grid.InvalidateRect(nullptr, FALSE);
    grid.UpdateWindow();
    CRect at;
    button.GetWindowRect(&at);
    grid.ScreenToClient(&at);
    const int origin = (384 % 184) / 2;
    EXPECT_EQ(at, CRect(origin + 184 + 70, 150 + 60, origin + 184 + 70 + 32, 150 + 60 + 21));
}

TEST_F(TableGridTest, OneTableOfManyChairsSitsInTheMiddle)
{
    m_tables.Init(1, 12, 1);
    m_grid.InvalidateRect(nullptr, FALSE);
    EXPECT_EQ(m_tables.GetStateBlock(0)->wChairCount, 1);
    // The cell is centred on the grid's height: its top at 150 - 75.
    WORD table = 0;
    WORD chair = 0;
    m_grid.HitTest(CPoint(100, 74), table, chair);
    EXPECT_EQ(table, 0xFFFF);
    m_grid.HitTest(CPoint(100, 80), table, chair);
    EXPECT_EQ(table, 0);
}

// Tables of 100 chairs or more have no chair areas: a click where a
// smaller table has its chairs finds the table only.
TEST_F(TableGridTest, ATableOfAHundredChairsHasNoChairAreas)
{
    struct Row {
        WORD chairs;
        WORD found;
    };
    const Row rows[] = {{8, 0}, {99, 0}, {100, 0xFFFF}, {200, 0xFFFF}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chairs);
        m_tables.Init(4, row.chairs, 1);
        m_clicks.clear();
        WindowTesting::Click(m_grid.m_hWnd, m_grid.ChairCentre(1, 0));
        ASSERT_EQ(m_clicks.size(), 1u);
        EXPECT_EQ(m_clicks[0], std::make_pair(WORD(1), row.found));
        EXPECT_EQ(m_grid.BlinkChair(1, 0), row.found == 0);
    }
}

// In a room of a single table the table has one chair of its own, but a
// click finds the room's chairs at it: as many as the room has, at most 8,
// and none in a room of 100 chairs or more, where a click anywhere on the
// table finds the table only.
TEST_F(TableGridTest, AClickOnTheOneTableOfARoomFindsTheRoomsChairs)
{
    struct Row {
        WORD roomChairs;
        WORD clickable;
    };
    const Row rows[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 6}, {8, 8}, {12, 8}, {99, 8}, {100, 0}, {200, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.roomChairs);
        m_tables.Init(1, row.roomChairs, 1);
        ASSERT_EQ(m_tables.GetStateBlock(0)->wChairCount, 1);
        m_clicks.clear();
        for (WORD chair = 0; chair < kMaxTableChairs; ++chair)
            WindowTesting::Click(m_grid.m_hWnd, m_grid.ChairCentre(0, chair));
        WindowTesting::Click(m_grid.m_hWnd, m_grid.TableCentre(0));
        ASSERT_EQ(m_clicks.size(), kMaxTableChairs + 1u);
        for (WORD chair = 0; chair < kMaxTableChairs; ++chair) {
            // Past the room's chairs a click lands where no chair is, or
            // (at a table of two, whose two places repeat) on one of them.
            const WORD found = m_clicks[chair].second;
            EXPECT_EQ(m_clicks[chair].first, 0);
            if (chair < row.clickable)
                EXPECT_EQ(found, chair);
            else
                EXPECT_TRUE(found == 0xFFFF || (row.roomChairs == 2 && found == chair % 2)) << chair << " " << found;
        }
        EXPECT_EQ(m_clicks.back(), std::make_pair(WORD(0), WORD(0xFFFF)));
        // A blink shows the last chair a click finds, and none past it.
        if (row.clickable > 0)
            EXPECT_TRUE(m_grid.BlinkChair(0, row.clickable - 1));
        EXPECT_FALSE(m_grid.BlinkChair(0, row.clickable));
    }
}

// A click finds its chair wherever the grid is scrolled to, a part of a row
// or more than one.
TEST_F(TableGridTest, AChairClickFindsItsChairWhileTheGridIsScrolledByPartOfARow)
{
    for (short wheel : {-80, -150, -380}) {
        SCOPED_TRACE(wheel);
        m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
        WindowTesting::InjectWheel(m_grid.m_hWnd, CPoint(50, 50), wheel);
        ASSERT_EQ(m_grid.ScrollPosition(), -wheel / 2);
        // The second row's first table, in view at each of these positions.
        const WORD table = m_grid.ScrollPosition() < 150 ? 2 : 4;
        m_clicks.clear();
        for (WORD chair = 0; chair < 4; ++chair)
            WindowTesting::Click(m_grid.m_hWnd, m_grid.ChairCentre(table, chair));
        ASSERT_EQ(m_clicks.size(), 4u);
        for (WORD chair = 0; chair < 4; ++chair)
            EXPECT_EQ(m_clicks[chair], std::make_pair(table, chair));
    }
}
