// CGameClientView: the bull-hand table view. Its model (bets, history,
// banker, queue, buttons, the deal's animation) is TableState; the view
// owns the pictures, buttons and card strips, draws the table layer by
// layer and turns clicks and button commands into requests to the game
// dialog. It never sends to the server.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CPngImage.h"
#include "GameFrameView.h"
#include "BoardTint.h"
#include "KeptPicture.h"
#include "OpaqueLayer.h"
#include "TableState.h"

class CApplyUser;
class CCardControl;
class CGameRecord;

namespace bullhand {

class CGameClientView : public CGameFrameView, public ITableStateSink {
public:
    CGameClientView();
    ~CGameClientView() override;

    TableState& State() { return m_state; }
    const TableState& State() const { return m_state; }
    CApplyUser& Applicants() { return *m_ApplyUser; }

    // The room's chip values and money scale (with each scene).
    void SetChipValues(const std::array<std::int64_t, kChipCount>& values, bool scale);
    // The settings button's picture (on, off).
    void SetSoundButtonImage(LPCTSTR file);
    // Drops the applicant rows (with the frame's reset).
    void ClearApplicants();

    // ITableStateSink
    void RepaintTable() override;
    void ButtonChanged(int controlId) override;
    void StartViewTimer(UINT id, UINT milliseconds) override;
    void StopViewTimer(UINT id) override;
    std::optional<std::int64_t> TreasureAtViewChair(WORD viewChair) const override;
    void ChipFaceChanged(int controlId, int row) override;
    void SetStripCards(int strip, const std::vector<BYTE>& cards) override;
    void ShowStrip(int strip, bool visible) override;
    void SetStripSwing(int hand, bool dragLocked, BYTE swingTurns) override;
    void SetStripCovered(int hand, bool covered) override;
    void SetStripAutoReveal(int hand, bool on) override;
    void DealSound() override;
    void HandRevealed(BYTE kind, BYTE subKind) override;

    // The table's layers, drawn by DrawTableView (public for the benchmark).
    void DrawTableView(CDC* dc, int width, int height) override;

protected:
    void OnTableUsersChanged() override;
    void ResetTableView() override;
    void LayoutTableView(int width, int height) override;

    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawBackground(CDC* dc, int width, int height);
    void DrawHistoryPanel(CDC* dc);
    void DrawAreaHighlights(CDC* dc, int width, int height);
    // A text of the queue, banker or my panel: where it goes and how, in
    // the panels' colour.
    struct PanelText {
        CRect place;
        CString text;
        UINT format;
    };
    void AddQueueTexts(std::vector<PanelText>& texts, int x, int y) const;
    void AddBankerTexts(std::vector<PanelText>& texts, int width, int height) const;
    void AddMyTexts(std::vector<PanelText>& texts, int width, int height) const;
    std::vector<PanelText> PanelTexts(int width, int height) const;
    void DrawBaseLayers(CDC* dc, int width, int height, const std::vector<PanelText>& texts);
    // Lays the base layers into their layer when what they show changed;
    // false when there is no layer to draw from.
    bool LayBaseLayer(CDC* dc, int width, int height, const std::vector<PanelText>& texts);
    void DrawBankerTip(CDC* dc, int width, int height);
    void DrawChipSprites(CDC* dc);
    void ComposePile(CDC* dc, int area, int width, int height);
    void DrawMyBets(CDC* dc);
    void DrawStatusTip(int width, int height, CDC* dc);
    void DrawTimer(CDC* dc, int cx, int cy, WORD seconds);
    void DrawScoreBoard(CDC* dc, int width, int height);
    void DrawHandCards(CDC* dc, int width, int height);
    void DrawDeckHint(CDC* dc, int width, int height);
    CString GetQueuePrefix(BYTE queue) const;
    bool DrawCard(CDC* dc, BYTE card, int x, int y);
    CSkinButton* ButtonOf(int controlId);
    CCardControl* StripOf(int strip);
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    CString SkinPath(LPCTSTR file) const;

    TableState m_state;
    std::array<CSkinButton, 23> m_buttons;
    std::unique_ptr<CApplyUser> m_ApplyUser;
    std::unique_ptr<CGameRecord> m_GameRecord;
    std::array<std::unique_ptr<CCardControl>, kHandCount> m_HandCardControl;
    std::unique_ptr<CCardControl> m_KeyCardControl;

    // The still layers under everything else, laid when what they show changes.
    std::unique_ptr<OpaqueLayer> m_baseLayer;
    // The count-down on its back and the score board with its scores.
    KeptPicture m_keptTimer;
    KeptPicture m_keptBoard;
    // The table's font, made once.
    CFont m_tableFont;
    // The score board's tint.
    BoardTint m_boardTint;
    // Each area's chips composed on a keyed ground whenever the pile
    // changes, so a repaint copies one picture per pile instead of every
    // chip of it.
    struct PilePicture {
        // The bitmap outlives the context it is selected into.
        CBitmap bitmap;
        CDC dc;
        bool composed = false;
        unsigned revision = 0;
    };
    std::array<PilePicture, kAreaCount> m_pilePictures;
    // Each area's chip total and my bet on it, laid again when they change.
    std::array<KeptPicture, kAreaCount> m_keptPileTotals;
    std::array<KeptPicture, kAreaCount> m_keptMyBets;
    CSkinImage m_ImageViewFill;
    CSkinImage m_ImageViewBack;
    CPngImage m_PngWinFlags;
    CSkinImage m_ImageJettonView;
    CSkinImage m_ImageScoreNumber;
    CSkinImage m_ImageMeScoreNumber;
    CSkinImage m_ImageTimerBack;
    CSkinImage m_ImageFrameShunMen;
    CSkinImage m_ImageFrameDaoMen;
    CSkinImage m_ImageFrameQiao;
    CSkinImage m_ImageFrameDuiMen;
    CSkinImage m_ImageFrameAllLose;
    CSkinImage m_ImageMeBanker;
    CSkinImage m_ImageChangeBanker;
    CSkinImage m_ImageNoBanker;
    CSkinImage m_ImageDeckHint;
    CSkinImage m_ImageGameEnd;
    CSkinImage m_ImageGameCard;
    CSkinImage m_ImageStatusTip;
    CSkinImage m_ImageBanker;
};

} // namespace bullhand
