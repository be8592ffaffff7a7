// The bull-hand table view's model: the bets with their two limits, the
// result history, the banker display and score board values, the banker
// queue, the chip selection, the button states and the layout anchors. The
// game dialog writes it, the view draws it; effects on windows go through
// ITableStateSink, so the whole model runs without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "BetAreas.h"
#include "ChipPile.h"
#include "Protocol.h"
#include "WinTypes.h"

namespace bullhand {

struct ButtonState {
    bool enabled = false;
    bool visible = false;
};

class ITableStateSink {
public:
    virtual ~ITableStateSink() = default;
    virtual void RepaintTable() = 0;
    virtual void ButtonChanged(int controlId) = 0;
    virtual void StartViewTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopViewTimer(UINT id) = 0;
    // Game coins of the user at a view chair; none for an empty chair.
    virtual std::optional<std::int64_t> TreasureAtViewChair(WORD viewChair) const = 0;
    // A chip button takes the face of a ChipImageTable row.
    virtual void ChipFaceChanged(int controlId, int row) = 0;

    // The card strips: hands 0 to 4 and the key card (kKeyCardStrip).
    virtual void SetStripCards(int strip, const std::vector<BYTE>& cards) = 0;
    virtual void ShowStrip(int strip, bool visible) = 0;
    virtual void SetStripSwing(int hand, bool dragLocked, BYTE swingTurns) = 0;
    virtual void SetStripCovered(int hand, bool covered) = 0;
    virtual void SetStripAutoReveal(int hand, bool on) = 0;

    // What the view tells the game dialog: a card went out, a hand was revealed.
    virtual void DealSound() = 0;
    virtual void HandRevealed(BYTE kind, BYTE subKind) = 0;
};

constexpr int kKeyCardStrip = 5;

// Window timers of the view.
constexpr UINT IDT_WIN_BLINK = 100;
constexpr UINT IDT_BANKER_TIP = 101;
constexpr UINT IDT_DEAL_START = 102;
constexpr UINT IDT_DEAL_STEP = 103;
constexpr UINT IDT_AUTO_REVEAL = 104;
constexpr UINT IDT_REVEAL_END = 105;
constexpr UINT IDT_DECK_HINT = 106;

constexpr int kHistoryRing = 256;
constexpr int kHistoryShown = 21;
constexpr int kHistoryForwardStop = 12;

class TableState {
public:
    explicit TableState(ITableStateSink& sink);

    // Setters and getters the dialog uses.
    void SetMyBetCeiling(std::int64_t ceiling);
    void SetSelectedChip(std::int64_t value) { SelectChip(value); }
    void SetPlayerRecord(std::int64_t total);
    void SetBankerState(WORD viewChair, BYTE rounds, std::int64_t treasure);
    void SetRoundScores(std::int64_t mine, std::int64_t banker);
    void ShowScoreBoard(bool show);
    void SetWinFlags(BYTE flags);
    void ClearBets();
    // Books the bet and grows the area's chip pile; false for an area outside 1 to 4.
    bool AddAreaBet(bool mine, BYTE area, std::int64_t amount, const ChipPile::RandomSource& random);
    std::int64_t GetMyBetRoom() const;
    std::int64_t GetBankerRoom() const;
    std::int64_t GetAllowedBet() const;
    // My game coins less what I have in play while betting and dealing,
    // stopping at the largest or smallest amount.
    std::int64_t CoinsInHand(std::int64_t gameCoins) const;
    BYTE GetMyBetMask() const;
    void UpdateChipButtons(std::int64_t limit);
    void ShowChipButtons(bool show);
    void DisableChipButtons();
    void AddHistoryEntry(BYTE winFlags, BYTE myBetMask);
    void SetQueueMode(BYTE mode, int limit);
    void SetQueueUsers(const std::array<std::array<WORD, kQueuePlaces>, kNamedQueueCount>& viewChairs);
    // The room's chip values and money scale; returns the chip button
    // pictures that change (ChipImageTable row per button, or none).
    std::array<std::optional<int>, kChipCount> SetChipValues(const std::array<std::int64_t, kChipCount>& values,
                                                             bool scale);
    void SetCancelButtonImage(bool banker);
    void SetButton(int controlId, bool enabled, bool visible);
    void SetButtonEnabled(int controlId, bool enabled);
    void SetButtonVisible(int controlId, bool visible);
    const ButtonState& Button(int controlId) const;

    // Button commands handled by the view itself.
    void OnChipCommand(int controlId);
    void OnHistoryBack();
    void OnHistoryForward();
    void OnBlinkTick();
    void DropSelectedChip() { SelectChip(0); }
    // The table's users changed: a banker whose user record is gone is
    // nobody's chair any more.
    void DropBankerWithoutRecord();

    // Animations: the deal, the reveals and the notices. OnTimer returns
    // false for a timer that is not the view's own.
    void SetDealtHands(const DealCards& deal, BYTE startSeat);
    void ShowBankerChangeTip(bool show);
    void ShowDeckHint(bool keptDeck);
    void StopAnimations();
    void RevealHand(int hand);
    void EmptyCardStrips();
    bool OnTimer(UINT id);
    void Repaint() { m_sink.RepaintTable(); }

    // The frame's reset of the table.
    void ResetTableView();

    // Layout anchors for a client area of width by height.
    void Layout(int width, int height);

    // What the history panel shows: column c (0 to 20) is ring entry
    // (first + c) mod 256; cells per area by WinFlagCell.
    int HistoryCount() const { return (m_historyTail - m_historyHead + kHistoryRing) % kHistoryRing; }
    int HistoryShownCount() const;
    std::array<BYTE, 2> HistoryEntryShown(int column) const;
    static int WinFlagCell(BYTE winFlags, BYTE myBetMask, int area);

    const ChipPile& Pile(int area) const { return m_piles[static_cast<std::size_t>(area - 1)]; }

    // Fields the dialog and the drawing read and write directly.
    BYTE m_gameStatus = 0;
    BYTE m_autoReveal = 1;
    std::int64_t m_myBetCeiling = 0;
    SlotAmounts m_myBets{};
    std::array<std::int64_t, kChipCount> m_chipValues = {100, 1000, 10000, 100000, 500000, 1000000, 5000000, 10000000};
    SlotAmounts m_allBets{};
    POINT m_historyOrigin{0, 0};
    int m_historyFirst = 0;
    std::int64_t m_myTotal = 0;
    std::array<std::array<BYTE, 2>, kHistoryRing> m_history{};
    int m_historyHead = 0;
    int m_historyTail = 0;
    WORD m_myViewChair = kNoChair;
    std::int64_t m_selectedChip = 0;
    BYTE m_hoverArea = kNoArea;
    BYTE m_blinkFlags = kNoWinFlags;
    BYTE m_winFlags = kNoWinFlags;
    BYTE m_showBankerChangeTip = 0;
    WORD m_bankerViewChair = kNoChair;
    BYTE m_bankerRounds = 0;
    std::int64_t m_bankerScore = 0;
    std::int64_t m_boardMyScore = 0;
    std::int64_t m_boardBankerScore = 0;
    BYTE m_showScoreBoard = 0;
    BYTE m_queueMode = 0;
    int m_queueLimit = 0;
    std::array<int, 5> m_queueCounts{};
    BYTE m_shownQueue = 0;
    BYTE m_bankerQueue = 0;
    std::array<WORD, kQueuePlaces> m_shownQueueChairs = {kNoChair, kNoChair, kNoChair};
    std::array<std::array<WORD, kQueuePlaces>, kNamedQueueCount> m_queueChairs{};
    std::array<POINT, kAreaCount> m_areaLabelPos{};
    std::array<POINT, kHandCount> m_handPos{};
    POINT m_keyCardPos{0, 0};
    POINT m_applicantListOrigin{0, 0};
    BYTE m_keptDeckRounds = 0;
    BYTE m_cancelRequested = 0;
    bool m_moneyScale = false;
    HandCards m_dealtCards{};
    HandCards m_arrangedCards{};
    std::array<std::array<BYTE, 2>, kHandCount> m_handKinds{};
    std::array<int, kHandCount> m_shownCards{};
    BYTE m_dealStep = 0;
    BYTE m_revealHand = 0;
    BYTE m_keyCard = 0;
    BYTE m_startSeat = 0;
    BYTE m_showDeckHint = 0;
    bool m_deckHintKept = false; // the hint shows the kept deck, else a new deck
    // The cancel button's picture is the banker's step-down (as the button is made).
    bool m_cancelShowsStepDown = true;

private:
    // Without a chosen chip no area is hovered, so the hover frame shows only
    // where a click would bet.
    void SelectChip(std::int64_t value);

    ITableStateSink& m_sink;
    std::array<ChipPile, kAreaCount> m_piles;
    std::array<ButtonState, 34> m_buttons{}; // by control id - 200
};

// Where each button goes for a client area of width by height; chipWidth is
// the width of the first chip button.
struct ButtonPlace {
    int controlId;
    POINT topLeft;
};
std::array<ButtonPlace, 23> LayoutButtons(int width, int height, int chipWidth);

} // namespace bullhand
