#include "TableGridWnd.h"

#include <algorithm>

#include "CDC.h"
#include "GdiObjects.h"
#include "WindowStyles.h"
#include "WireBytes.h"

#include "TableStates.h"
#include "UserItem.h"

namespace {

// Colours, 0x00BBGGRR.
constexpr COLORREF kBackground = 0x3B2A1A;
constexpr COLORREF kFelt = 0x3C8A2E;
constexpr COLORREF kFeltPlaying = 0x2E6FB0;
constexpr COLORREF kRim = 0x1F4D7A;
constexpr COLORREF kRimPlaying = 0x36C8F0;
constexpr COLORREF kChairEmpty = 0x6B5B4E;
constexpr COLORREF kChairEmptyRim = 0x9A8878;
constexpr COLORREF kChairHeld = 0x2B8CE8;
constexpr COLORREF kChairHeldGirl = 0x9966F0;
constexpr COLORREF kNameText = 0xF0F0F0;
constexpr COLORREF kMemberText = 0x4040FF;
constexpr COLORREF kIndexText = 0xB0E8FF;
constexpr COLORREF kReady = 0x40D040;
constexpr COLORREF kLock = 0x30B8E8;
constexpr COLORREF kMark = 0x30E0FF;

// The felt of a table in its cell.
const CRect kFeltRect(46, 38, 138, 104);

} // namespace

BOOL CTableFrame::CreateGrid(CWnd* parent, UINT id, const CString& skinFolder, const CString& programFolder)
{
    m_boyImage.LoadImage(programFolder + u"Images/Room/Logo/boy2.png");
    m_girlImage.LoadImage(programFolder + u"Images/Room/Logo/girl2.png");
    m_tableImage.LoadImage(skinFolder + u"Room/table4.PNG");
    m_playingImage.LoadImage(skinFolder + u"Room/playing.PNG");
    CRect place(0, 0, 100, 100);
    return Create(nullptr, u"tables", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place, parent, id);
}

void CTableFrame::SetShowUsers(bool show)
{
    m_showUsers = show;
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

void CTableFrame::SetMarkedSeat(WORD table, WORD chair)
{
    const WORD previous = m_markedTable;
    m_markedTable = table;
    m_markedChair = chair;
    RedrawTable(previous);
    RedrawTable(table);
}

int CTableFrame::columns() const
{
    return std::max(1, m_width / kCellWidth);
}

int CTableFrame::totalHeight() const
{
    const int count = m_tables.CountTables();
    return ((count + columns() - 1) / columns()) * kCellHeight;
}

void CTableFrame::clampScroll()
{
    m_scroll = std::clamp(m_scroll, 0, std::max(0, totalHeight() - m_height));
}

CRect CTableFrame::cellRect(WORD table) const
{
    const int origin = (m_width - columns() * kCellWidth) / 2;
    const int column = table % columns();
    const int row = table / columns();
    const int left = std::max(0, origin) + column * kCellWidth;
    const int top = row * kCellHeight - m_scroll;
    return CRect(left, top, left + kCellWidth, top + kCellHeight);
}

CRect CTableFrame::ChairRect(WORD chair, WORD chairCount) const
{
    if (m_layout.hasChairs && chair < m_layout.chairs.size() && !m_layout.chairs[chair].chair.IsRectEmpty())
        return m_layout.chairs[chair].chair;
    // Up to eight places around the felt: top, right, bottom, left first.
    static const POINT centres[kMaxTableChairs] = {{92, 20}, {160, 71}, {92, 122}, {24, 71},
                                                   {150, 26}, {150, 116}, {34, 116}, {34, 26}};
    static const POINT pairs[2] = {{24, 71}, {160, 71}};
    const POINT centre = chairCount == 2 ? pairs[chair % 2] : centres[chair % kMaxTableChairs];
    return CRect(centre.x - 16, centre.y - 16, centre.x + 16, centre.y + 16);
}

CPoint CTableFrame::ChairCentre(WORD table, WORD chair) const
{
    const tagTableState* state = m_tables.GetStateBlock(table);
    if (state == nullptr)
        return CPoint(-1, -1);
    const CRect cell = cellRect(table);
    const CRect seat = ChairRect(chair, std::min<WORD>(state->wChairCount, kMaxTableChairs));
    return CPoint(cell.left + (seat.left + seat.right) / 2, cell.top + (seat.top + seat.bottom) / 2);
}

void CTableFrame::HitTest(CPoint point, WORD& table, WORD& chair) const
{
    table = 0xFFFF;
    chair = 0xFFFF;
    const int origin = std::max(0, (m_width - columns() * kCellWidth) / 2);
    if (point.x < origin)
        return;
    const int column = (point.x - origin) / kCellWidth;
    if (column >= columns())
        return;
    const int y = point.y + m_scroll;
    const int index = (y / kCellHeight) * columns() + column;
    if (y < 0 || index >= m_tables.CountTables())
        return;
    table = static_cast<WORD>(index);
    const CPoint inCell((point.x - origin) % kCellWidth, y % kCellHeight);
    const tagTableState* state = m_tables.GetStateBlock(table);
    const WORD chairs = std::min<WORD>(state->wChairCount, kMaxTableChairs);
    for (WORD c = 0; c < chairs; ++c) {
        if (ChairRect(c, chairs).PtInRect(inCell)) {
            chair = c;
            return;
        }
    }
}

void CTableFrame::RedrawTable(WORD table)
{
    if (m_hWnd == nullptr || table >= m_tables.CountTables())
        return;
    CRect cell = cellRect(table);
    InvalidateRect(&cell, FALSE);
}

void CTableFrame::ScrollToTable(WORD table)
{
    if (table >= m_tables.CountTables())
        return;
    const CRect cell = cellRect(table);
    if (cell.bottom > m_height)
        m_scroll += cell.bottom - m_height;
    else if (cell.top < 0)
        m_scroll += cell.top;
    clampScroll();
    InvalidateRect(nullptr, FALSE);
}

void CTableFrame::OnSize(UINT, int width, int height)
{
    m_width = width;
    m_height = height;
    clampScroll();
    InvalidateRect(nullptr, FALSE);
}

BOOL CTableFrame::OnMouseWheel(UINT, short delta, CPoint)
{
    m_scroll -= delta / 2;
    clampScroll();
    InvalidateRect(nullptr, FALSE);
    return TRUE;
}

void CTableFrame::OnLButtonDown(UINT, CPoint point)
{
    HitTest(point, m_pressedTable, m_pressedChair);
}

void CTableFrame::OnLButtonUp(UINT, CPoint point)
{
    WORD table = 0xFFFF;
    WORD chair = 0xFFFF;
    HitTest(point, table, chair);
    const bool same = table != 0xFFFF && table == m_pressedTable && chair == m_pressedChair;
    m_pressedTable = 0xFFFF;
    m_pressedChair = 0xFFFF;
    if (same && onLeftClick)
        onLeftClick(table, chair);
}

void CTableFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (WORD table = 0; table < m_tables.CountTables(); ++table) {
        const CRect cell = cellRect(table);
        if (cell.bottom < 0 || cell.top > client.bottom)
            continue;
        drawTable(dc, table, cell);
    }
    dc.SelectObject(oldFont);
}

void CTableFrame::drawTable(CDC& dc, WORD table, const CRect& cell)
{
    const tagTableState& state = *m_tables.GetStateBlock(table);
    const bool playing = state.cbPlaying != 0;
    CRect felt = kFeltRect;
    felt.OffsetRect(cell.left, cell.top);

    CPen rim(PS_SOLID, 3, playing ? kRimPlaying : kRim);
    CBrush cloth(playing ? kFeltPlaying : kFelt);
    CPen* oldPen = dc.SelectObject(&rim);
    CBrush* oldBrush = dc.SelectObject(&cloth);
    const bool pictured = !m_tableImage.IsNull() && m_tableImage.GetWidth() == kCellWidth;
    if (pictured) {
        m_tableImage.DrawImage(&dc, cell.left, cell.top);
        if (playing && !m_playingImage.IsNull())
            m_playingImage.DrawImage(&dc, cell.left, cell.top);
    } else {
        dc.RoundRect(felt.left, felt.top, felt.right, felt.bottom, 40, 40);
    }

    // The table number, or the note, on the felt.
    CString index;
    const std::u16string_view note = wire::fieldText(state.szNote, 64);
    if (note.empty())
        index.Format(u"- %d -", int(table) + 1);
    else
        index = CString(note);
    dc.SetTextColor(kIndexText);
    CRect indexRect(felt.left, felt.top + 20, felt.right, felt.top + 40);
    dc.DrawText(index, &indexRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (playing) {
        CRect playRect(felt.left, felt.top + 38, felt.right, felt.top + 54);
        dc.SetTextColor(kMark);
        dc.DrawText(CString(u"游戏中"), &playRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // The lock: a shackle over a small body at the layout's lock position.
    if (state.cbLocked) {
        CPen shackle(PS_SOLID, 2, kLock);
        dc.SelectObject(&shackle);
        const int x = cell.left + m_layout.lock.x;
        const int y = cell.top + m_layout.lock.y - 6;
        dc.Ellipse(x + 2, y, x + 12, y + 12);
        CBrush body(kLock);
        dc.SelectObject(&body);
        dc.Rectangle(x, y + 6, x + 14, y + 17);
        dc.SelectObject(&rim);
    }

    const WORD chairs = std::min<WORD>(state.wChairCount, kMaxTableChairs);
    for (WORD chair = 0; chair < chairs; ++chair) {
        CRect seat = ChairRect(chair, chairs);
        seat.OffsetRect(cell.left, cell.top);
        IUserItem* user = m_showUsers ? state.chairUsers[chair] : nullptr;
        const tagUserData* record = user ? user->GetRecord() : nullptr;
        // An empty chair is in the table picture already.
        if (record == nullptr && pictured && !(table == m_markedTable && chair == m_markedChair))
            continue;
        CBrush seatBrush(record ? (record->cbGender ? kChairHeldGirl : kChairHeld) : kChairEmpty);
        CPen seatPen(PS_SOLID, table == m_markedTable && chair == m_markedChair ? 3 : 1,
                     table == m_markedTable && chair == m_markedChair ? kMark : kChairEmptyRim);
        dc.SelectObject(&seatBrush);
        dc.SelectObject(&seatPen);
        dc.Ellipse(seat.left, seat.top, seat.right, seat.bottom);
        if (record == nullptr)
            continue;
        // The player's picture (or initial) on the chair, the name beside it.
        const std::u16string_view name = wire::fieldText(record->szNickname, 32);
        const CPngImage& picture = record->cbGender ? m_girlImage : m_boyImage;
        if (!picture.IsNull()) {
            picture.DrawImage(&dc, seat.left + 1, seat.top + 1, seat.Width() - 2, seat.Height() - 2, 0, 0,
                              picture.GetWidth(), picture.GetHeight());
        } else {
            dc.SetTextColor(0xFFFFFF);
            CRect initial = seat;
            dc.DrawText(CString(name.substr(0, 1)), &initial, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        CRect label(seat.left - 30, seat.bottom - 1, seat.right + 30, seat.bottom + 13);
        if (chairs != 2 && (chair == 0))
            label = CRect(seat.right + 2, seat.top, seat.right + 62, seat.top + 14);
        dc.SetTextColor(record->cbMemberOrder > 0 ? kMemberText : kNameText);
        dc.DrawText(CString(name), &label, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (record->cbUserStatus == US_READY) {
            CBrush readyBrush(kReady);
            CPen readyPen(PS_SOLID, 1, kReady);
            dc.SelectObject(&readyBrush);
            dc.SelectObject(&readyPen);
            dc.Ellipse(seat.right - 10, seat.top, seat.right, seat.top + 10);
        }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CTableFrame::OnRButtonUp(UINT flags, CPoint point)
{
    CWnd::OnRButtonUp(flags, point);
    WORD table = 0xFFFF;
    WORD chair = 0xFFFF;
    HitTest(point, table, chair);
    if (table == 0xFFFF || chair == 0xFFFF || !onRightClick)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    onRightClick(table, chair, screen);
}
