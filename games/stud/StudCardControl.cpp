/*
 * Keeps one row of cards, places it from an anchor and an alignment, paints it and answers mouse
 * points on it. AppendCard goes through SetCards, so both set the face-up flags by the same rule.
 * Drawing and hit testing share Origin and the 17 pixel spacing, which keeps a click on the card
 * seen there. Card sizes come from the face picture. A press or release that hits stores an index,
 * which stays until the next hit.
 */
#include "StudCardControl.h"

#include "CSkinImage.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "Global.h"
#include "ProgramResources.h"
#include "StudRecords.h"

namespace stud {

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr UINT kHandCursor = 133;

// The sheets every row draws from, loaded once.
CSkinImage& FaceSheet()
{
    static CSkinImage sheet;
    static const bool named = sheet.SetLoadInfo(CGlobal::instance().GetSkinPath() + u"Poker/Game_Card.PNG", true);
    (void)named;
    return sheet;
}

CSkinImage& BackImage()
{
    static CSkinImage back;
    static const bool named = back.SetLoadInfo(CGlobal::instance().GetSkinPath() + u"Poker/Game_Card_BACK.PNG", true);
    (void)named;
    return back;
}

// A card byte with a cell in the face sheet (0 and 0xFF are backs).
bool IsFace(BYTE card)
{
    return card != 0 && card != 0xFF && IsCardByte(card);
}

} // namespace

CCardControl::CCardControl() = default;

int CCardControl::CardWidth() const
{
    return FaceSheet().GetWidth() / 13;
}

int CCardControl::CardHeight() const
{
    return FaceSheet().GetHeight() / 4;
}

bool CCardControl::SetCards(const BYTE* cards, int count)
{
    // Checked before the first write, so a refused call leaves the row as it was. A null pointer
    // is accepted with count 0, which empties the row.
    if (count < 0 || count > kMaxCards || (count > 0 && !cards))
        return false;
    m_count = count;
    for (int i = 0; i < kMaxCards; ++i) {
        m_slots[std::size_t(i)].card = i < count ? cards[i] : 0;
        m_slots[std::size_t(i)].shown = i == 0 ? m_firstShown : true;
    }
    return true;
}

int CCardControl::GetCards(BYTE* buffer, int capacity) const
{
    // The full count is returned even when the buffer is null or too small.
    if (buffer)
        for (int i = 0; i < m_count && i < capacity; ++i)
            buffer[i] = m_slots[std::size_t(i)].card;
    return m_count;
}

bool CCardControl::AppendCard(BYTE card)
{
    if (m_count >= kMaxCards)
        return false;
    std::array<BYTE, kMaxCards> cards{};
    GetCards(cards.data(), kMaxCards);
    cards[std::size_t(m_count)] = card;
    return SetCards(cards.data(), m_count + 1);
}

void CCardControl::SetAnchor(POINT anchor, RowAlignX alignX, RowAlignY alignY)
{
    m_anchor = anchor;
    m_alignX = alignX;
    m_alignY = alignY;
}

void CCardControl::SetSelectable(bool selectable)
{
    m_selectable = selectable;
}

void CCardControl::RevealFirstCard(bool shown)
{
    // Kept for the row as well as in the slot, so the next SetCards or AppendCard does not turn
    // the first card back.
    m_firstShown = shown;
    if (m_count > 0)
        m_slots[0].shown = shown;
}

bool CCardControl::IsCardShown(int index) const
{
    return index >= 0 && index < m_count && m_slots[std::size_t(index)].shown;
}

int CCardControl::RowWidth() const
{
    // Cards overlap: five take 4 * 17 = 68 pixels plus one card width.
    return m_count == 0 ? 0 : (m_count - 1) * kSpacing + CardWidth();
}

POINT CCardControl::Origin() const
{
    const int width = RowWidth();
    const int height = CardHeight();
    POINT origin = m_anchor;
    if (m_alignX == RowAlignX::Centre)
        origin.x -= width / 2;
    else if (m_alignX == RowAlignX::Right)
        origin.x -= width;
    if (m_alignY == RowAlignY::Centre)
        origin.y -= height / 2;
    else if (m_alignY == RowAlignY::Bottom)
        origin.y -= height;
    return origin;
}

POINT CCardControl::GetNextCardPoint() const
{
    const int width = RowWidth();
    // Steps one spacing per card from the row's present left edge: with two cards aligned left, x
    // is the anchor plus 34.
    POINT next{m_anchor.x + m_count * kSpacing, Origin().y};
    if (m_alignX == RowAlignX::Centre)
        next.x -= width / 2;
    else if (m_alignX == RowAlignX::Right)
        next.x -= width;
    return next;
}

void CCardControl::Draw(CDC* dc) const
{
    if (!dc || m_count == 0)
        return;
    const POINT origin = Origin();
    const int width = CardWidth();
    const int height = CardHeight();
    // Left to right, so a later card covers the one before it except for a 17 pixel strip.
    for (int i = 0; i < m_count; ++i) {
        const Slot& slot = m_slots[std::size_t(i)];
        const int x = origin.x + i * kSpacing;
        // The low four bits give the column, counted from 1, and the high four the row: 0x2B is
        // column 10, row 2. A shown slot holding 0 still gets the back.
        if (slot.shown && IsFace(slot.card))
            FaceSheet().AlphaDrawImage(dc, x, origin.y, width, height, ((slot.card & 0x0F) - 1) * width,
                                       (slot.card >> 4) * height, kKey);
        else
            BackImage().AlphaDrawImage(dc, x, origin.y, BackImage().GetWidth() / 3, BackImage().GetHeight(), 0, 0,
                                       kKey);
    }
}

int CCardControl::HitTest(POINT point) const
{
    const int width = RowWidth();
    if (width == 0)
        return -1;
    const POINT origin = Origin();
    const int dx = point.x - origin.x;
    const int dy = point.y - origin.y;
    if (dx <= 0 || dx >= width || dy <= 0 || dy >= CardHeight())
        return -1;
    int index = dx / kSpacing;
    // The last card is seen at full width, so points beyond its strip still belong to it: in a row
    // of three, dx 20 is card 1, and dx 34 up to the right edge is card 2.
    if (index > m_count - 1)
        index = m_count - 1;
    return index;
}

int CCardControl::HiddenCardAt(POINT point) const
{
    if (!m_selectable)
        return -1;
    const int index = HitTest(point);
    if (index < 0 || m_slots[std::size_t(index)].shown)
        return -1;
    return index;
}

bool CCardControl::TrackCursor(POINT point) const
{
    if (HiddenCardAt(point) < 0)
        return false;
    // If the cursor can't be loaded the old one stays, but the answer is still true.
    if (HCURSOR hand = LoadResourceCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kHandCursor)))
        ::SetCursor(hand);
    return true;
}

bool CCardControl::PressAt(POINT point)
{
    const int index = HiddenCardAt(point);
    if (index < 0)
        return false;
    m_pressed = BYTE(index);
    return true;
}

bool CCardControl::ReleaseAt(POINT point)
{
    if (!m_selectable)
        return false;
    // HitTest ignores the shown flag, so a card turned up since the press still counts.
    const int index = HitTest(point);
    if (index < 0)
        return false;
    m_pressed = BYTE(index);
    return true;
}

} // namespace stud
