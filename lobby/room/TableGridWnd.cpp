/*
 * Draws a room's tables as a scrolling grid and turns mouse input into clicks on tables and
 * chairs. columns, originX and cellRect place a table's cell in the client area, chairArea places
 * a chair inside the cell, and HitTest runs the same sums backwards, so both directions must
 * change together. Scrolling goes through scrollTo, which clamps m_scroll. The mouse handlers keep
 * the hot, pending and pressed state that painting reads, and finished clicks leave through the
 * callbacks. OnPaint goes cell by cell through drawTable and drawUser.
 */
#include "TableGridWnd.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "CDC.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "GdiObjects.h"
#include "Global.h"
#include "VirtualKeys.h"
#include "WindowMessages.h"
#include "WindowStyles.h"
#include "WireBytes.h"
#include "WindowApi.h"
#include "SystemColours.h"

#include "TableStates.h"
#include "UserItem.h"

namespace {

constexpr UINT kScrollBarId = 1;
constexpr UINT kStartButtonId = 1100;
constexpr UINT kChairCursor = 131;
constexpr int kLineStep = 10;
// The colour TransparentBlt leaves out of the pictures; the medals have a key of their own below.
constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kMedalKey = RGB(30, 48, 62);
constexpr COLORREF kFrameGrey = 0x7D7D7D;
constexpr COLORREF kWhite = 0xFFFFFF;

// The lobby's own drawn tables, where neither the game nor the skin has a
// table picture.
constexpr COLORREF kFelt = 0x3C8A2E;
// A COLORREF has blue in the high byte and red in the low one: 0x2E6FB0 is red 176, green 111,
// blue 46.
constexpr COLORREF kFeltPlaying = 0x2E6FB0;
constexpr COLORREF kRim = 0x1F4D7A;
constexpr COLORREF kRimPlaying = 0x36C8F0;
constexpr COLORREF kChairEmpty = 0x6B5B4E;
constexpr COLORREF kChairEmptyRim = 0x9A8878;
constexpr COLORREF kLock = 0x30B8E8;
// Relative to the cell, 92 x 66 pixels. Its centre (92, 71) is the point the built-in chairs are
// set around.
const CRect kFeltRect(46, 38, 138, 104);

// Rooms of 100 chairs or more (the one big table of a betting game) have
// no chair areas: their layout has no chairs, a click there finds the
// table only, and no chair is drawn.
constexpr WORD kNoChairAreaChairs = 100;

// Where the lobby's table pictures have their chairs, for layouts that
// give none: up to eight places around the felt, top, right, bottom, left
// first, and two facing places for two chairs.
CRect BuiltInChair(WORD chair, WORD chairCount)
{
    static const POINT centres[kMaxTableChairs] = {{92, 20}, {160, 71}, {92, 122}, {24, 71},
                                                   {150, 26}, {150, 116}, {34, 116}, {34, 26}};
    static const POINT pairs[2] = {{24, 71}, {160, 71}};
    // The remainders keep the index inside the arrays for a chair number past the end. Chair 1 of
    // 2 has its centre at (160, 71), which gives the rectangle (144, 55) to (176, 87).
    const POINT centre = chairCount == 2 ? pairs[chair % 2] : centres[chair % kMaxTableChairs];
    return CRect(centre.x - 16, centre.y - 16, centre.x + 16, centre.y + 16);
}

// The name's place beside a built-in chair: under it, or to its right for
// the top chair of a round table.
CRect BuiltInName(const CRect& seat, WORD chair, WORD chairCount)
{
    // Below the top chair, whose rectangle ends at 36, the name would cover the felt's upper edge
    // at 38. With two chairs, number 0 is on the left and has room below it.
    if (chairCount != 2 && chair == 0)
        return CRect(seat.right + 2, seat.top, seat.right + 62, seat.top + 14);
    return CRect(seat.left - 30, seat.bottom - 1, seat.right + 30, seat.bottom + 13);
}

// Tests the bits in order, so left wins when both are set: 6 gives left, 2 gives centre, and a
// value with neither bit gives right.
UINT NameAlignment(int format)
{
    if (format & 4)
        return DT_LEFT;
    if (format & 2)
        return DT_CENTER;
    return DT_RIGHT;
}

} // namespace

BOOL CTableFrame::CreateGrid(CWnd* parent, UINT id)
{
    // A second call keeps the existing window and reports success.
    if (m_hWnd)
        return TRUE;
    CRect place(0, 0, 100, 100);
    // The size is provisional; OnSize supplies the real one and moves the bar. WS_CLIPCHILDREN
    // keeps the grid's painting off the scroll bar and the start button.
    if (!Create(nullptr, u"tables", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, place,
                parent, id))
        return FALSE;
    CRect bar(100 - kScrollBarWidth, 0, 100, 100);
    m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, bar, this, kScrollBarId);
    return TRUE;
}

bool CTableFrame::InitResource(const TableResourcePaths& paths, bool startOnRequest)
{
    m_startOnRequest = startOnRequest;
    if (!m_resource.Load(paths))
        return false;
    // Puts the old position through the clamp again and refreshes the bar, since new resources can
    // change the measures of the grid.
    scrollTo(m_scroll);
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
    return true;
}

void CTableFrame::SetShowUsers(bool show)
{
    m_showUsers = show;
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

void CTableFrame::SetPendingSeat(WORD table, WORD chair)
{
    m_pendingTable = table;
    m_pendingChair = chair;
}

// Marks a chair as the place of the start button, or with a null button hides the current one and
// clears the table's mark. The button is not positioned here: the redraw leads to
// placeStartButton, which also wants the pending seat to match the mark.
void CTableFrame::SetStartButton(CWnd* button, WORD table, WORD chair)
{
    tagTableState* state = m_tables.GetStateBlock(table);
    if (button == nullptr) {
        if (m_startButton && m_startButton->m_hWnd)
            m_startButton->ShowWindow(SW_HIDE);
        m_startButton = nullptr;
        if (state) {
            state->wMarkedChair = kNoChair;
            RedrawTable(table);
        }
        return;
    }
    // For an unknown table the previous button and its mark stay as they were.
    if (state == nullptr)
        return;
    state->wMarkedChair = chair;
    m_startButton = button;
    RedrawTable(table);
}

int CTableFrame::viewWidth() const
{
    return std::max(0, m_width - kScrollBarWidth);
}

// The maximum gives at least one column even in a window narrower than a cell, so cellRect and
// totalHeight can divide by the result. A view 500 wide with cells of 200 has 2 columns.
int CTableFrame::columns() const
{
    return std::max(viewWidth(), cellWidth()) / cellWidth();
}

int CTableFrame::visibleRows() const
{
    return std::max(m_height, cellHeight()) / cellHeight();
}

int CTableFrame::totalHeight() const
{
    const int count = m_tables.CountTables();
    // Rounds the rows up: 10 tables in 3 columns make (10 + 2) / 3 = 4 rows.
    return count == 0 ? 0 : ((count + columns() - 1) / columns()) * cellHeight();
}

// Half the width left over by the columns, which centres the grid. A view of 500 with cells of 200
// leaves 100, so the first column starts at 50.
int CTableFrame::originX() const
{
    return (std::max(viewWidth(), cellWidth()) % cellWidth()) / 2;
}

int CTableFrame::MaxScroll() const
{
    // Never below 0, so scrollTo has a valid range when all tables fit.
    return std::max(0, totalHeight() - m_height);
}

// Gives the cell in client coordinates with the scroll position taken off, so a table scrolled out
// above has a negative top. Tables run left to right and then down: with 3 columns, table 7 is in
// column 1 of row 2.
CRect CTableFrame::cellRect(WORD table) const
{
    const int column = table % columns();
    const int row = table / columns();
    const int left = originX() + column * cellWidth();
    int top = row * cellHeight() - m_scroll;
    // One table of many chairs sits in the middle of the grid.
    if (m_tables.CountTables() == 1 && m_tables.CountChairs() > 10) {
        // Centred by the height of the playing picture, or of the cell when there is none. This
        // top ignores m_scroll, and HitTest has a matching branch.
        const int pictureHeight = m_resource.PlayingImage().IsNull() ? cellHeight() : m_resource.PlayingImage().GetHeight();
        top = std::max(0, m_height / 2 - pictureHeight / 2);
    }
    return CRect(left, top, left + cellWidth(), top + cellHeight());
}

// The number of chairs a click can find: 6 stays 6, more than kMaxTableChairs is cut to that, and
// 100 or more gives 0.
WORD CTableFrame::clickableChairs() const
{
    const WORD chairs = m_tables.CountChairs();
    return chairs >= kNoChairAreaChairs ? 0 : std::min<WORD>(chairs, kMaxTableChairs);
}

CRect CTableFrame::chairArea(WORD chair) const
{
    // Empty for a chair that cannot be clicked; PtInRect then fails for any point.
    return chair < clickableChairs() ? ChairRect(chair, clickableChairs()) : CRect();
}

// Relative to the cell. A rectangle from the layout comes first; without one, a single chair at a
// drawn table takes the whole felt, and other cases use the built-in places.
CRect CTableFrame::ChairRect(WORD chair, WORD chairCount) const
{
    const TableLayout& layout = m_resource.Layout();
    if (layout.hasChairs && chair < layout.chairs.size() && !layout.chairs[chair].chair.IsRectEmpty())
        return layout.chairs[chair].chair;
    if (chairCount <= 1 && !m_resource.HasTablePicture())
        return kFeltRect;
    return BuiltInChair(chair, chairCount);
}

// In client coordinates, so the result moves with scrolling. (-1, -1) stands for an unknown table.
CPoint CTableFrame::ChairCentre(WORD table, WORD chair) const
{
    const tagTableState* state = m_tables.GetStateBlock(table);
    if (state == nullptr)
        return CPoint(-1, -1);
    const CRect cell = cellRect(table);
    const CRect seat = ChairRect(chair, clickableChairs());
    return CPoint(cell.left + (seat.left + seat.right) / 2, cell.top + (seat.top + seat.bottom) / 2);
}

CPoint CTableFrame::TableCentre(WORD table) const
{
    if (m_tables.GetStateBlock(table) == nullptr)
        return CPoint(-1, -1);
    const CRect cell = cellRect(table);
    // This is 6 pixels inside the felt's top-left corner, at (52, 44) in the cell. With two or
    // more built-in chairs it lies outside them, the nearest ending at (50, 42), so a hit there
    // finds the table without a chair.
    return CPoint(cell.left + kFeltRect.left + 6, cell.top + kFeltRect.top + 6);
}

// Both results are set to "none" first, so each early return leaves a valid answer. A table can be
// found without a chair, but no chair without a table.
void CTableFrame::HitTest(CPoint point, WORD& table, WORD& chair) const
{
    table = kNoTable;
    chair = kNoChair;
    const int origin = originX();
    if (point.x < origin || point.x >= viewWidth())
        return;
    const int column = (point.x - origin) / cellWidth();
    // The strip to the right of the last column belongs to no table. With an origin of 50 and two
    // cells of 200, x = 460 gives column 2 and ends here.
    if (column >= columns())
        return;
    CPoint inCell;
    int index = 0;
    // Must use the same condition as cellRect, which places this one table without regard to
    // scrolling.
    if (m_tables.CountTables() == 1 && m_tables.CountChairs() > 10) {
        const CRect cell = cellRect(0);
        if (!cell.PtInRect(point))
            return;
        inCell = CPoint(point.x - cell.left, point.y - cell.top);
    } else {
        // Turns the client row into a position in the whole grid. With m_scroll 300, y = 150 and
        // cells 200 high, 450 falls in row 2, 50 pixels down.
        const int y = point.y + m_scroll;
        if (y < 0)
            return;
        index = (y / cellHeight()) * columns() + column;
        inCell = CPoint((point.x - origin) % cellWidth(), y % cellHeight());
    }
    // The last row can have free places behind the last table.
    if (index >= m_tables.CountTables())
        return;
    table = static_cast<WORD>(index);
    for (WORD c = 0; c < clickableChairs(); ++c) {
        // Chairs are tried in rising order, so the lowest number wins where areas overlap.
        if (chairArea(c).PtInRect(inCell)) {
            chair = c;
            return;
        }
    }
}

void CTableFrame::RedrawTable(WORD table)
{
    // Table numbers past the end are ignored, as they have no cell to invalidate.
    if (m_hWnd == nullptr || table >= m_tables.CountTables())
        return;
    CRect cell = cellRect(table);
    InvalidateRect(&cell, FALSE);
}

void CTableFrame::updateScrollBar()
{
    if (!m_scrollBar.m_hWnd)
        return;
    SCROLLINFO info {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar's largest position is nMax - nPage + 1. For 1000 pixels of tables in a window 400
    // high that is 999 - 400 + 1 = 600, the same as MaxScroll().
    info.nMax = std::max(0, totalHeight() - 1);
    info.nPage = UINT(std::max(0, m_height));
    info.nPos = m_scroll;
    m_scrollBar.SetScrollInfo(&info, TRUE);
}

// Callers may pass any position, and it is clamped here. The bar is updated even when the position
// stays the same, because the height or the number of tables may have changed; the repaint is left
// out then.
void CTableFrame::scrollTo(int position)
{
    const int clamped = std::clamp(position, 0, MaxScroll());
    const bool moved = clamped != m_scroll;
    m_scroll = clamped;
    updateScrollBar();
    if (moved && m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

bool CTableFrame::ScrollToTable(WORD table)
{
    if (table >= m_tables.CountTables())
        return false;
    const CRect cell = cellRect(table);
    // Scrolls just far enough to show the cell: a bottom at 450 in a window 400 high moves the
    // grid by 50. A cell already in full view moves nothing.
    if (cell.bottom > m_height)
        scrollTo(m_scroll + cell.bottom - m_height);
    else if (cell.top < 0)
        scrollTo(m_scroll + cell.top);
    return true;
}

void CTableFrame::OnSize(UINT, int width, int height)
{
    m_width = width;
    m_height = height;
    if (m_scrollBar.m_hWnd)
        m_scrollBar.MoveWindow(std::max(0, width - kScrollBarWidth), 0, kScrollBarWidth, height);
    // The new size changes the columns and the scroll limit, so m_width and m_height must be
    // stored before the position is clamped again.
    scrollTo(m_scroll);
    // All cells may have moved, even if the scroll position has not.
    InvalidateRect(nullptr, FALSE);
}

LRESULT CTableFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            scrollTo(m_scroll - kLineStep);
            break;
        case SB_LINEDOWN:
            scrollTo(m_scroll + kLineStep);
            break;
        case SB_PAGEUP:
            scrollTo(m_scroll - m_height);
            break;
        case SB_PAGEDOWN:
            scrollTo(m_scroll + m_height);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The high word carries a position only with the two thumb codes, so the other cases
            // do not read it.
            scrollTo(int(HIWORD(wParam)));
            break;
        case SB_TOP:
            scrollTo(0);
            break;
        case SB_BOTTOM:
            scrollTo(MaxScroll());
            break;
        default:
            break;
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CTableFrame::PreTranslateMessage(MSG* msg)
{
    // Only keys meant for the grid itself are taken; keys for its child windows go the normal way.
    // They are sent on as WM_VSCROLL, so keyboard and scroll bar share the same steps and limits.
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
        switch (msg->wParam) {
        case VK_SPACE:
        case VK_NEXT:
            SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
            return TRUE;
        case VK_PRIOR:
            SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
            return TRUE;
        case VK_HOME:
            SendMessage(WM_VSCROLL, SB_TOP, 0);
            return TRUE;
        case VK_END:
            SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            return TRUE;
        case VK_UP:
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
            return TRUE;
        case VK_DOWN:
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            return TRUE;
        default:
            break;
        }
    }
    return CWnd::PreTranslateMessage(msg);
}

BOOL CTableFrame::OnMouseWheel(UINT, short delta, CPoint)
{
    // One wheel notch is 120, which moves 60 pixels. Turning away from the user gives a positive
    // delta and scrolls up.
    scrollTo(m_scroll - delta / 2);
    return TRUE;
}

BOOL CTableFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The start button is the grid's child; the room decides what it does.
    if (LOWORD(wParam) == kStartButtonId && GetParent()) {
        GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CTableFrame::setHot(WORD table, WORD chair)
{
    const WORD previous = m_hotTable;
    m_hotTable = table;
    m_hotChair = chair;
    // Moving between chairs of one table redraws that table once; a change of table redraws both.
    if (previous != table)
        RedrawTable(previous);
    RedrawTable(table);
}

// Starts a press for the button whose flag is passed in. Only one button can be down at a time: a
// second press is refused, which keeps the first one's table and chair.
bool CTableFrame::pressButton(bool& down, CPoint point)
{
    SetFocus();
    if (m_leftDown || m_rightDown)
        return false;
    // With the capture the release arrives here even when the mouse has left the grid.
    SetCapture();
    down = true;
    HitTest(point, m_hotTable, m_hotChair);
    return true;
}

// Ends a press and returns true only when the mouse is released over the table and chair it was
// pressed on. A press on the table beside the chairs also counts, with kNoChair on both sides.
bool CTableFrame::releaseButton(bool& down, bool otherDown, CPoint point, WORD& table, WORD& chair)
{
    if (!down || otherDown)
        return false;
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once. With the flag still
    // set, OnCaptureChanged would take it for a lost press and clear the hot table before it is
    // read below, and the click would be lost.
    down = false;
    ReleaseCapture();
    const WORD pressedTable = m_hotTable;
    const WORD pressedChair = m_hotChair;
    m_hotTable = kNoTable;
    m_hotChair = kNoChair;
    RedrawTable(pressedTable);
    if (pressedTable == kNoTable)
        return false;
    HitTest(point, table, chair);
    return table == pressedTable && chair == pressedChair;
}

void CTableFrame::OnLButtonDown(UINT, CPoint point)
{
    if (!pressButton(m_leftDown, point) || m_hotTable == kNoTable)
        return;
    // The pressed seat becomes the one the start button may be placed at. A press outside the
    // tables leaves the earlier seat as it was.
    m_pendingTable = m_hotTable;
    m_pendingChair = m_hotChair;
    RedrawTable(m_hotTable);
}

void CTableFrame::OnLButtonUp(UINT, CPoint point)
{
    WORD table = kNoTable;
    WORD chair = kNoChair;
    if (releaseButton(m_leftDown, m_rightDown, point, table, chair) && onLeftClick)
        onLeftClick(table, chair);
}

void CTableFrame::OnRButtonDown(UINT, CPoint point)
{
    if (pressButton(m_rightDown, point))
        RedrawTable(m_hotTable);
}

void CTableFrame::OnRButtonUp(UINT, CPoint point)
{
    WORD table = kNoTable;
    WORD chair = kNoChair;
    if (releaseButton(m_rightDown, m_leftDown, point, table, chair) && onRightClick)
        onRightClick(table, chair);
}

void CTableFrame::OnLButtonDblClk(UINT, CPoint point)
{
    SetFocus();
    WORD table = kNoTable;
    WORD chair = kNoChair;
    // Sets no button flag, so the release that follows makes no second click. The callback gets
    // the table only, and kNoTable when the point is on none, so it has to check.
    HitTest(point, table, chair);
    if (onDoubleClick)
        onDoubleClick(table);
}

void CTableFrame::OnCaptureChanged(CWnd* newCapture)
{
    // Another window has taken the mouse during a press: the press is dropped without a click.
    // After a normal release the flag is already clear and nothing is done here.
    if (newCapture != this && (m_leftDown || m_rightDown)) {
        m_leftDown = false;
        m_rightDown = false;
        const WORD table = m_hotTable;
        m_hotTable = kNoTable;
        m_hotChair = kNoChair;
        RedrawTable(table);
    }
    CWnd::OnCaptureChanged(newCapture);
}

void CTableFrame::OnMouseMove(UINT, CPoint point)
{
    // During a press the hot seat stays on the pressed one, since releaseButton compares the
    // release point with it.
    if (m_leftDown || m_rightDown)
        return;
    WORD table = kNoTable;
    WORD chair = kNoChair;
    HitTest(point, table, chair);
    if (table != m_hotTable || chair != m_hotChair)
        setHot(table, chair);
}

BOOL CTableFrame::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // Only a chair changes the pointer; over a bare table or during a press the base class
    // decides.
    if (window == this && m_hotChair != kNoChair && !m_leftDown && !m_rightDown) {
        // The lobby's chair pointer, or the system's hand where the program
        // has none.
        static const HCURSOR chair = AfxGetApp() ? AfxGetApp()->LoadCursor(kChairCursor) : nullptr;
        ::SetCursor(chair ? chair : ::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

// Draws an outline that shrinks onto the area. It blocks the calling thread for at least 342 ms,
// the sum of the waits, and no other messages are dispatched by this loop meanwhile.
bool CTableFrame::blink(CRect area)
{
    if (m_hWnd == nullptr)
        return false;
    area.InflateRect(72, 72);
    UpdateWindow();
    m_blinking = true;
    // There are 19 frames. The first is 72 pixels larger on each side, and 18 steps of 4 bring the
    // last one exactly onto the area. The waits grow from 0 to 36 ms, so the outline slows down
    // towards the end.
    for (int step = 18; step >= 0; --step) {
        m_blink = area;
        InvalidateRect(nullptr, FALSE);
        // Paints at once, since WM_PAINT would otherwise wait for the message loop. The whole
        // window is redrawn, which removes the previous outline.
        UpdateWindow();
        std::this_thread::sleep_for(std::chrono::milliseconds(36 - 2 * step));
        area.DeflateRect(4, 4);
    }
    m_blinking = false;
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
    return true;
}

bool CTableFrame::BlinkTable(WORD table)
{
    if (table >= m_tables.CountTables())
        return false;
    return blink(cellRect(table));
}

bool CTableFrame::BlinkChair(WORD table, WORD chair)
{
    // In a room of 100 chairs or more no chair is clickable, so this returns false there.
    if (table >= m_tables.CountTables() || chair >= clickableChairs())
        return false;
    CRect seat = chairArea(chair);
    const CRect cell = cellRect(table);
    // chairArea is relative to the cell; the outline needs client coordinates.
    seat.OffsetRect(cell.left, cell.top);
    return blink(seat);
}

void CTableFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect client(0, 0, viewWidth(), m_height);
    const COLORREF background = m_resource.Background();
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 134, 0, 0, 0, 0, u"Arial");
    // Each table is drawn into a cell of its own and copied in one step.
    CDC cellDc;
    CBitmap cellBitmap;
    // The bitmap is made from the window's DC: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would have no colours.
    const bool buffered = cellDc.CreateCompatibleDC(&dc) && cellBitmap.CreateCompatibleBitmap(&dc, cellWidth(), cellHeight());
    CBitmap* oldBitmap = buffered ? cellDc.SelectObject(&cellBitmap) : nullptr;
    CFont* oldFont = buffered ? cellDc.SelectObject(&font) : nullptr;
    if (buffered)
        cellDc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, background);
    for (WORD table = 0; table < m_tables.CountTables(); ++table) {
        const CRect cell = cellRect(table);
        // Cells wholly above or below the window are skipped, which keeps the cost down to the
        // visible tables.
        if (cell.bottom < 0 || cell.top > client.bottom)
            continue;
        if (buffered) {
            drawTable(cellDc, table, CRect(0, 0, cellWidth(), cellHeight()));
            dc.BitBlt(cell.left, cell.top, cell.Width(), cell.Height(), &cellDc, 0, 0, SRCCOPY);
        }
        const tagTableState* state = m_tables.GetStateBlock(table);
        // The button is placed during painting so that it follows its table when the grid scrolls
        // or is resized.
        if (m_startOnRequest && state->wTableFace != 1 && table == m_pendingTable)
            placeStartButton(table, cell);
    }
    if (buffered) {
        // The old objects go back before the font and bitmap are destroyed, as GDI does not delete
        // an object that is still selected.
        cellDc.SelectObject(oldFont);
        cellDc.SelectObject(oldBitmap);
    }
    if (m_blinking) {
        // The outline in the system's highlight colour, inverted over the
        // tables so that it shows on any picture.
        CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        CPen* oldPen = dc.SelectObject(&pen);
        const int oldRop = dc.SetROP2(R2_XORPEN);
        // Without this the rectangle would be filled and not just outlined.
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&m_blink);
        dc.SetROP2(oldRop);
        dc.SelectObject(oldPen);
    }
}

void CTableFrame::placeStartButton(WORD table, const CRect& cell)
{
    if (m_startButton == nullptr || table != m_pendingTable)
        return;
    const tagTableState* state = m_tables.GetStateBlock(table);
    // The mark set by SetStartButton and the pending seat must name the same chair; otherwise the
    // button stays where it is.
    if (state == nullptr || state->wMarkedChair != m_pendingChair)
        return;
    if (state->wMarkedChair >= kMaxTableChairs || m_startButton->m_hWnd == nullptr) {
        if (m_startButton->m_hWnd)
            m_startButton->ShowWindow(SW_HIDE);
        return;
    }
    const CPoint at = m_resource.Layout().startButton;
    m_startButton->SetWindowPos(static_cast<HWND>(nullptr), cell.left + at.x, cell.top + at.y, 32, 21,
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CTableFrame::drawDrawnTable(CDC& dc, const tagTableState& state, const CRect& cell)
{
    // Drawn in place of a table picture. The state shows in the colours of the cloth and the rim
    // alone.
    const bool playing = state.cbPlaying != 0;
    CRect felt = kFeltRect;
    felt.OffsetRect(cell.left, cell.top);
    CPen rim(PS_SOLID, 3, playing ? kRimPlaying : kRim);
    CBrush cloth(playing ? kFeltPlaying : kFelt);
    CPen* oldPen = dc.SelectObject(&rim);
    CBrush* oldBrush = dc.SelectObject(&cloth);
    dc.RoundRect(felt.left, felt.top, felt.right, felt.bottom, 40, 40);
    const WORD chairs = clickableChairs();
    CBrush seatBrush(kChairEmpty);
    CPen seatPen(PS_SOLID, 1, kChairEmptyRim);
    // Replaces the cloth and rim pen; the objects saved above are the DC's own, so one restore at
    // the end is enough.
    dc.SelectObject(&seatBrush);
    dc.SelectObject(&seatPen);
    // A single chair is not drawn, as its area is the felt itself when the layout gives no other.
    for (WORD chair = 0; chairs > 1 && chair < chairs; ++chair) {
        CRect seat = chairArea(chair);
        seat.OffsetRect(cell.left, cell.top);
        dc.Ellipse(seat.left, seat.top, seat.right, seat.bottom);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Paints one table from back to front, so the order of the numbered steps decides what covers
// what. The table must exist, because its state is used without a check.
void CTableFrame::drawTable(CDC& dc, WORD table, const CRect& cell)
{
    const tagTableState& state = *m_tables.GetStateBlock(table);
    const TableLayout& layout = m_resource.Layout();
    const bool playing = state.cbPlaying != 0;
    const COLORREF background = m_resource.Background();
    dc.FillSolidRect(&cell, background);

    // 1. The table, and the playing look over it.
    if (m_resource.HasTablePicture()) {
        // Tables of face 1 and 2 keep their own picture under the playing one; for other faces the
        // playing picture takes its place.
        if (!playing || state.wTableFace == 1 || state.wTableFace == 2)
            m_resource.TableImage().DrawImage(&dc, cell.left, cell.top);
        if (playing && !m_resource.PlayingImage().IsNull())
            m_resource.PlayingImage().DrawImage(&dc, cell.left, cell.top);
    } else {
        drawDrawnTable(dc, state, cell);
    }

    // 2. The lock.
    if (state.cbLocked) {
        CSkinImage& lock = m_resource.LockImage();
        if (!lock.IsNull()) {
            lock.TransparentBlt(&dc, cell.left + layout.lock.x, cell.top + layout.lock.y, lock.GetWidth(),
                                lock.GetHeight(), kKey);
        } else {
            CPen shackle(PS_SOLID, 2, kLock);
            CPen* oldPen = dc.SelectObject(&shackle);
            const int x = cell.left + layout.lock.x;
            // The ring starts 6 pixels above the layout's point, so the body, 14 x 11 pixels,
            // begins exactly at it and covers the ring's lower half.
            const int y = cell.top + layout.lock.y - 6;
            dc.SelectStockObject(NULL_BRUSH);
            dc.Ellipse(x + 2, y, x + 12, y + 12);
            CBrush body(kLock);
            CBrush* oldBrush = dc.SelectObject(&body);
            dc.Rectangle(x, y + 6, x + 14, y + 17);
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
        }
    }

    // 3. The players.
    const WORD chairs = std::min<WORD>(state.wChairCount, kMaxTableChairs);
    if (m_showUsers) {
        for (WORD chair = 0; chair < chairs; ++chair) {
            IUserItem* user = state.chairUsers[chair];
            if (user != nullptr)
                drawUser(dc, state, chair, *user->GetRecord(), cell);
        }
    }

    // 4. The chair under the mouse, framed: pressed while a button is down.
    // The chairs a click finds are framed, which in a room of one table are
    // the room's chairs rather than the table's one.
    if (state.wTableFace == 1) {
        const bool pressed = table == m_hotTable && (m_leftDown || m_rightDown);
        const WORD clickable = clickableChairs();
        for (WORD chair = 0; chair < clickable; ++chair) {
            // Where there is one clickable chair it is framed as soon as the mouse is on its
            // table, even beside the chair.
            const bool hot = (table == m_hotTable && chair == m_hotChair) || clickable == 1;
            if (!hot || (clickable == 1 && table != m_hotTable))
                continue;
            CRect seat = chairArea(chair);
            seat.OffsetRect(cell.left, cell.top);
            // The first colour is for the top and left edges: grey there looks pressed in, white
            // looks raised.
            if (pressed)
                dc.Draw3dRect(&seat, kFrameGrey, kWhite);
            else
                dc.Draw3dRect(&seat, kWhite, kFrameGrey);
        }
    }

    // 5. The table number, or the note.
    CString index;
    const std::u16string_view note = wire::fieldText(state.szNote, 64);
    if (note.empty())
        index.Format(u"- %d -", int(table) + 1);
    else
        index = CString(note);
    CRect indexRect = layout.index;
    // Without a place in the layout the text goes on the felt, in a band from 58 to 78 of the
    // cell.
    if (indexRect.IsRectEmpty())
        indexRect = CRect(kFeltRect.left, kFeltRect.top + 20, kFeltRect.right, kFeltRect.top + 40);
    indexRect.OffsetRect(cell.left, cell.top);
    dc.SetTextColor(layout.indexColour);
    dc.DrawText(index, &indexRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// Draws one player in three parts: the figure or photo, the ready mark, and the medal with the
// name. The number of chairs at the table picks the branch, and the table's face picks the kind of
// picture within it.
void CTableFrame::drawUser(CDC& dc, const tagTableState& state, WORD chair, const tagUserData& user, const CRect& cell)
{
    const TableLayout& layout = m_resource.Layout();
    const WORD chairs = std::min<WORD>(state.wChairCount, kMaxTableChairs);
    const TableChairLayout& place = layout.chairs[chair];
    const bool playing = state.cbPlaying != 0;
    const bool girl = user.cbGender != 0;
    const COLORREF background = m_resource.Background();
    const int level = CGlobal::instance().GetUserScoreIndex(user.score.lGameCoins);
    // The one chair of a single-table room's table is where a click finds
    // it: nowhere in a room of 100 chairs or more.
    CRect seat = chairs == 1 ? chairArea(chair) : ChairRect(chair, chairs);
    seat.OffsetRect(cell.left, cell.top);
    const CPoint logo(cell.left + place.logo.x, cell.top + place.logo.y);
    // The level of the picture drawn, for the medal; 0 where none is drawn.
    int medalLevel = 0;

    // Returns false when the picture is not available, so callers can go on to the next choice.
    auto drawPicture = [&](const CString& path, CPoint at) {
        CSkinImage* picture = m_resource.ProgramPicture(path);
        if (picture == nullptr)
            return false;
        picture->TransparentBlt(&dc, at.x, at.y, picture->GetWidth(), picture->GetHeight(), kKey);
        return true;
    };
    auto drawFace = [&]() {
        dc.FillSolidRect(&seat, background);
        if (paintLargeFace)
            paintLargeFace(&dc, seat.left + 1, seat.top + 1, user.wFaceID);
    };
    auto levelOffset = [&](int cappedLevel, int position) {
        // Picks one of four offset tables: 0 boy waiting, 1 boy playing, 2 girl waiting, 3 girl
        // playing.
        const int which = (girl ? 2 : 0) + (playing ? 1 : 0);
        return layout.offsets[size_t(which)][size_t(std::clamp(cappedLevel, 0, 20))][size_t(position)];
    };

    if (chairs == 2) {
        CString path;
        if (m_resource.IsVip()) {
            path.Format(u"Images/Room/%s/vip_%d.png", girl ? u"girl2" : u"boy2", int(chair));
            if (!drawPicture(path, logo))
                drawFace();
        } else if (state.wTableFace == 2) {
            const int capped = std::min(level, 6);
            // Level 3 while playing on chair 1 gives "004-12.bmp": level plus one in three digits,
            // then 1 for playing, then 2 for the second chair.
            path.Format(u"Images/Room/%s/%03d-%d%d.bmp", girl ? u"girl2" : u"boy2", capped + 1, playing ? 1 : 0,
                        chair == 0 ? 0 : 2);
            const CPoint offset = levelOffset(capped, chair == 0 ? 0 : 2);
            if (drawPicture(path, CPoint(logo.x + offset.x, logo.y + offset.y)))
                medalLevel = capped;
            else
                drawFace();
        } else {
            drawFace();
        }
        if (user.cbUserStatus == US_READY && !m_resource.ReadyImage().IsNull()) {
            CSkinImage& ready = m_resource.ReadyImage();
            ready.TransparentBlt(&dc, cell.left + place.ready.x, cell.top + place.ready.y, ready.GetWidth(),
                                 ready.GetHeight(), kKey);
        }
    } else if (chairs == 1) {
        // A single-chair table shows no player; the area is just cleared, and the function returns
        // before the name.
        dc.FillSolidRect(&seat, background);
    } else {
        CString path;
        if (state.wTableFace == 2) {
            const int capped = std::min(level, 5);
            // The offsets know positions up to 3, while the file name below keeps the real chair
            // number. Chair 5 thus uses its own picture with the offset of position 3.
            const int position = std::min<int>(chair, 3);
            path.Format(u"Images/Room/%s/%03d-%d%d.bmp", girl ? u"girl" : u"boy", capped + 1, playing ? 1 : 0,
                        int(chair));
            const CPoint offset = levelOffset(capped, position);
            if (drawPicture(path, CPoint(logo.x + offset.x, logo.y + offset.y)))
                medalLevel = capped;
        } else if (state.wTableFace == 3) {
            const int capped = std::min(level, 6);
            path.Format(u"Images/Room/Simple/%s/%03d_%d%d.png", girl ? u"girl" : u"boy", capped + 1, playing ? 1 : 0,
                        int(chair));
            drawPicture(path, logo);
        } else {
            dc.FillSolidRect(&seat, background);
            CString photo;
            // Photos are spread over ten folders by the last digit of the user id: 1234567 is
            // looked up as "logo/7/1234567S.bmp". If it is missing, the plain picture follows,
            // then the drawn face.
            photo.Format(u"Images/Room/logo/%d/%dS.bmp", int(user.dwUserID % 10), int(user.dwUserID));
            CString plain;
            plain.Format(u"Images/Room/logo/%s.bmp", girl ? u"girl" : u"boy");
            // Without a layout the picture fills the chair.
            const CPoint at = layout.hasChairs && !place.chair.IsRectEmpty() ? logo : CPoint(seat.left + 1, seat.top + 1);
            if (!drawPicture(photo, at) && !drawPicture(plain, at))
                drawFace();
        }
        if ((user.cbUserStatus == US_READY || user.cbUserStatus == 4) && !m_resource.ReadyImage().IsNull()) {
            CSkinImage& ready = m_resource.ReadyImage();
            CPoint at(cell.left + place.ready.x, cell.top + place.ready.y);
            // (0, 0) means the layout gives no place; the mark then goes to the chair's upper
            // right corner.
            if (place.ready == CPoint(0, 0))
                at = CPoint(seat.right - ready.GetWidth() + 2, seat.top - 2);
            ready.TransparentBlt(&dc, at.x, at.y, ready.GetWidth(), ready.GetHeight(), kKey);
        }
    }
    if (chairs == 1)
        return;

    // The medal of the level, then the name.
    CRect name = place.name;
    UINT alignment = NameAlignment(place.format);
    const CString nickname(wire::fieldText(user.szNickname, 32));
    // Decided once here, before the rectangle is filled in, because the medal's place below
    // depends on it too.
    const bool builtIn = name.IsRectEmpty();
    if (builtIn) {
        name = BuiltInName(ChairRect(chair, chairs), chair, chairs);
        alignment = DT_CENTER;
    }
    name.OffsetRect(cell.left, cell.top);
    CString medalPath;
    medalPath.Format(u"Images/Room/Medal/%d.bmp", medalLevel + 1);
    if (CSkinImage* medal = m_resource.ProgramPicture(medalPath)) {
        // With two chairs the medal takes the start of the name's place and the name moves right
        // behind it; otherwise the medal stands to the left of the name.
        int x = chairs == 2 ? name.left : name.left - medal->GetWidth();
        if (builtIn) {
            // Beside the name where the lobby's own layout centres it.
            const int textWidth = std::min<int>(dc.GetTextExtent(nickname).cx, name.Width());
            // Half the free space is left of the centred text. A place 92 wide from x = 10 with a
            // text of 40 starts the text at 36, so a medal 16 wide goes to 20.
            x = name.left + (name.Width() - textWidth) / 2 - medal->GetWidth();
        }
        medal->TransparentBlt(&dc, x, name.top - 1, medal->GetWidth(), medal->GetHeight(), kMedalKey);
        if (chairs == 2 && !builtIn)
            name.OffsetRect(medal->GetWidth(), 3);
    }
    // Members are red whatever their gender; the others are yellow for girls and green for boys.
    dc.SetTextColor(user.cbMemberOrder > 0 ? RGB(255, 0, 0) : (girl ? RGB(255, 255, 0) : RGB(0, 255, 0)));
    // DT_NOPREFIX shows an ampersand in a nickname as it is instead of underlining the next
    // letter.
    dc.DrawText(nickname, &name,
                alignment | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
}
