// The card control's rules without its window: where each card lies, which
// face each position shows, the rub (a drag of the card at position 1 that
// spreads the stack and pulls that card down) and the automatic swing that
// opens and closes the stack twice. The window (CCardControl) runs the
// timers, the mouse capture and the drawing these steps ask for.
#pragma once

#include <vector>

#include "Geometry.h"
#include "WinTypes.h"

class CardControlLogic {
public:
    static constexpr UINT kCloseTimer = 100;   // the swing closing the stack
    static constexpr UINT kOpenTimer = 101;    // the swing opening it
    static constexpr UINT kSwingMilliseconds = 25;
    static constexpr int kFirstCardLeft = 30;
    static constexpr int kCardTop = 10;
    static constexpr int kStackedSpread = -17;
    static constexpr int kMaxSpread = 25;
    static constexpr int kMaxDrop = 50;
    static constexpr int kSwingTurns = 4;
    static constexpr BYTE kCardBack = 0xFF;

    // What a step asks of the window's timers.
    struct Timers {
        bool startClose = false;
        bool stopClose = false;
        bool startOpen = false;
        bool stopOpen = false;
    };
    struct SwingResult {
        Timers timers;
        bool finished = false;   // the swing ended: the hand is gone
    };
    struct DragResult {
        bool changed = false;    // the shape must be rebuilt
        bool revealed = false;   // the parent is told the rub went far enough
    };

    int m_cardSpace = 19;
    int m_reverseOrder = 1;
    std::vector<BYTE> m_cardData;
    int m_coverX = 0;
    int m_coverY = 0;
    BYTE m_handVisible = 0;
    BYTE m_dragLocked = 1;
    BYTE m_dragging = 0;
    POINT m_dragOrigin{0, 0};
    BYTE m_swingTurns = 0;

    int Count() const { return int(m_cardData.size()); }
    // The card at the position, `cellWidth` × `cellHeight`.
    CRect CardRect(int position, int cellWidth, int cellHeight) const;
    // The parts of the card at the position that no later card covers: the
    // cards are opaque and drawn in order, so only these parts show. A
    // covered stack shows a sliver of each card.
    std::vector<CRect> UncoveredParts(int position, int cellWidth, int cellHeight) const;
    // The byte shown at the position, and whether its back is drawn.
    BYTE ShownCard(int position) const;
    bool ShowsBack(int position) const;

    // False for a negative count.
    bool SetCards(const BYTE* cards, int count);
    void SetCovered(bool covered);
    Timers SetAutoReveal(bool on);
    SwingResult SwingStep(UINT timer);
    // A button press that the window found inside the card at position 1:
    // true when a drag starts (the window captures the mouse).
    bool Press(POINT point);
    DragResult Drag(POINT point);
    // True when a drag ended (the window releases the mouse).
    bool Release();
};
