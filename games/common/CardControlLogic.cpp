/*
 * Holds the layout of a hand and its two ways of opening, the rub and the swing, without touching
 * a window. Both change m_coverX, the extra step between cards, and the rub also changes m_coverY,
 * the drop of the card at position 1; CardRect turns these into places. m_dragLocked separates the
 * two: Press, Drag and Release need it clear, while the swing turns round only when it is set.
 */
#include "CardControlLogic.h"

#include <algorithm>

CRect CardControlLogic::CardRect(int position, int cellWidth, int cellHeight) const
{
    // With the default space of 19, a covered stack steps 19 - 17 = 2 pixels per card and a full
    // rub 19 + 25 = 44.
    const int left = kFirstCardLeft + position * (m_cardSpace + m_coverX);
    const int top = kCardTop + (position == 1 ? m_coverY : 0);
    return CRect(left, top, left + cellWidth, top + cellHeight);
}

std::vector<CRect> CardControlLogic::UncoveredParts(int position, int cellWidth, int cellHeight) const
{
    std::vector<CRect> parts{CardRect(position, cellWidth, cellHeight)};
    std::vector<CRect> rest;
    for (int later = position + 1; later < Count() && !parts.empty(); ++later) {
        const CRect cover = CardRect(later, cellWidth, cellHeight);
        rest.clear();
        for (const CRect& part : parts) {
            CRect overlap;
            if (!overlap.IntersectRect(&part, &cover)) {
                rest.push_back(part);
                continue;
            }
            // The bands above and below the overlap, then the pieces left
            // and right of it.
            const CRect pieces[] = {{part.left, part.top, part.right, overlap.top},
                                    {part.left, overlap.bottom, part.right, part.bottom},
                                    {part.left, overlap.top, overlap.left, overlap.bottom},
                                    {overlap.right, overlap.top, part.right, overlap.bottom}};
            // The pieces never overlap, so no pixel is copied twice. For cards 60 wide at 30 and
            // 32, the overlap is 32 to 90 and only the left piece, 30 to 32, remains of the first
            // card.
            for (const CRect& piece : pieces)
                if (!piece.IsRectEmpty())
                    rest.push_back(piece);
        }
        parts.swap(rest);
    }
    return parts;
}

BYTE CardControlLogic::ShownCard(int position) const
{
    const int count = Count();
    if (position < 0 || position >= count)
        return kCardBack;
    // In reverse order, position 0 of three cards shows m_cardData[2].
    return m_cardData[std::size_t(m_reverseOrder ? count - 1 - position : position)];
}

bool CardControlLogic::ShowsBack(int position) const
{
    // The swing's first return stroke shows the first card face down.
    return ShownCard(position) == kCardBack || (position == 0 && m_swingTurns == 1 && m_dragLocked);
}

bool CardControlLogic::SetCards(const BYTE* cards, int count)
{
    // A null pointer is accepted with count 0, which empties the hand.
    if (count < 0 || (count > 0 && !cards))
        return false;
    m_cardData.assign(cards, cards + count);
    return true;
}

void CardControlLogic::SetCovered(bool covered)
{
    m_handVisible = covered ? 1 : 0;
    m_coverX = covered ? kStackedSpread : 0;
    m_coverY = 0;
    m_dragging = 0;
    m_dragLocked = covered ? 0 : 1;
}

CardControlLogic::Timers CardControlLogic::SetAutoReveal(bool on)
{
    m_coverX = 0;
    m_coverY = 0;
    Timers timers;
    if (on) {
        m_handVisible = 1;
        m_dragLocked = 1;
        timers.startClose = true;
    } else {
        // Switching off leaves m_dragLocked as it is; a rub needs SetCovered(true) first.
        m_swingTurns = 0;
        m_handVisible = 0;
        timers.stopClose = timers.stopOpen = true;
    }
    return timers;
}

CardControlLogic::SwingResult CardControlLogic::SwingStep(UINT timer)
{
    SwingResult result;
    if (timer == kCloseTimer)
        --m_coverX;
    else if (timer == kOpenTimer)
        ++m_coverX;
    else
        return result;
    // From 0 the spread closes to -19 in 19 ticks, then runs to 18, back to -19 and to 18 again in
    // 37 ticks each. That makes four turns in 130 ticks, about 3.25 seconds at 25 ms.
    if (m_dragLocked) {
        if (m_cardSpace + m_coverX <= 0) {
            result.timers.stopClose = true;
            result.timers.startOpen = true;
            ++m_swingTurns;
        }
        if (m_coverX > 17) {
            ++m_swingTurns;
            result.timers.stopOpen = true;
            result.timers.startClose = true;
        }
    }
    if (m_swingTurns >= kSwingTurns) {
        m_swingTurns = 0;
        m_handVisible = 0;
        m_coverX = 0;
        m_coverY = 0;
        // Replaces the request to start closing that the fourth turn has just made; otherwise the
        // swing would begin again.
        result.timers = Timers{false, true, false, true};
        result.finished = true;
    }
    return result;
}

bool CardControlLogic::Press(POINT point)
{
    if (m_dragLocked)
        return false;
    m_dragging = 1;
    m_dragOrigin = point;
    return true;
}

CardControlLogic::DragResult CardControlLogic::Drag(POINT point)
{
    DragResult result;
    if (m_dragLocked || !m_dragging)
        return result;
    const int oldX = m_coverX;
    const int oldY = m_coverY;
    // Moves by the distance since the last point, so overshoot past a limit is dropped: from a
    // drop of 45, 10 down stops at 50, and 5 back up gives 45 at once.
    m_coverX = std::clamp(m_coverX + int(point.x - m_dragOrigin.x), kStackedSpread, kMaxSpread);
    m_coverY = std::clamp(m_coverY + int(point.y - m_dragOrigin.y), 0, kMaxDrop);
    m_dragOrigin = point;
    result.revealed = (m_coverY == kMaxDrop || m_coverX == kMaxSpread) && Count() >= 1;
    result.changed = m_coverX != oldX || m_coverY != oldY;
    return result;
}

bool CardControlLogic::Release()
{
    if (m_dragLocked || !m_dragging)
        return false;
    m_dragging = 0;
    // The stack closes again however far the rub went.
    m_coverX = kStackedSpread;
    m_coverY = 0;
    return true;
}
