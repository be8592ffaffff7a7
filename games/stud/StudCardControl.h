// CCardControl: one seat's row of up to five cards, drawn into the table
// view's device context (it has no window). The first card of a row is
// dealt face down; the own row may be peeked at with the mouse while it is
// selectable. Cards are drawn from the common skin's face sheet (13 values
// across, 4 colours down) and its back.
#pragma once

#include <array>

#include "CDC.h"
#include "WinTypes.h"

namespace stud {

enum class RowAlignX { Left = 0, Centre = 1, Right = 2 };
enum class RowAlignY { Top = 0, Centre = 1, Bottom = 2 };

class CCardControl {
public:
    static constexpr int kMaxCards = 5;
    static constexpr int kSpacing = 17;
    static constexpr BYTE kNoPress = 255;

    CCardControl();

    // False, changing nothing, for more than five cards. Every card but the
    // first is shown; the first takes the first-shown flag.
    bool SetCards(const BYTE* cards, int count);
    int GetCards(BYTE* buffer, int capacity) const;
    int GetCardCount() const { return m_count; }
    // One more card at the end of the row; false when the row is full.
    bool AppendCard(BYTE card);

    void SetAnchor(POINT anchor, RowAlignX alignX, RowAlignY alignY);
    void SetSelectable(bool selectable);
    bool IsSelectable() const { return m_selectable; }
    void RevealFirstCard(bool shown);
    bool IsFirstShown() const { return m_firstShown; }
    bool IsCardShown(int index) const;

    // Where the next card will lie: the target of a card in flight.
    POINT GetNextCardPoint() const;
    // The row's top-left corner and size.
    POINT Origin() const;
    int RowWidth() const;
    int CardWidth() const;
    int CardHeight() const;

    void Draw(CDC* dc) const;

    // The mouse, only while selectable: over a face-down card, the cursor
    // becomes the hand; a press there is remembered; a release over any
    // card is remembered. Each answers whether it applied.
    bool TrackCursor(POINT point) const;
    bool PressAt(POINT point);
    bool ReleaseAt(POINT point);
    BYTE PressedIndex() const { return m_pressed; }

private:
    struct Slot {
        BYTE card = 0;
        bool shown = false;
    };
    // The card under the point, or -1.
    int HitTest(POINT point) const;
    // The face-down card at `point` when the row's cards may be picked, -1
    // where there is none.
    int HiddenCardAt(POINT point) const;

    bool m_selectable = false;
    bool m_firstShown = false;
    int m_count = 0;
    std::array<Slot, kMaxCards> m_slots{};
    BYTE m_pressed = kNoPress;
    POINT m_anchor{0, 0};
    RowAlignX m_alignX = RowAlignX::Left;
    RowAlignY m_alignY = RowAlignY::Top;
};

} // namespace stud
