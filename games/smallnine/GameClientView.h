// CGameClientView: the small-nine table view. The table's model (doors,
// chips, history, banker, queues, buttons) is the game's GameSession, which
// the game dialog lends it; the view owns the pictures, the twenty buttons
// and the five card controls, draws the table layer by layer, runs the
// blink, notice and deal timers and turns clicks and button commands into
// requests to the game dialog. It never sends to the server.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CPngImage.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "DealAnimation.h"
#include "GameFrameView.h"
#include "BoardTint.h"
#include "KeptPicture.h"
#include "OpaqueLayer.h"
#include "GameSession.h"

class CCardControl;

namespace smallnine {

class CGameClientView : public CGameFrameView, public IDealSink {
public:
    CGameClientView();
    ~CGameClientView() override;

    // The model the view draws and the buttons act on (set once by the dialog).
    void AttachSession(GameSession* session) { m_session = session; }
    DealAnimation& Deal() { return m_deal; }

    // Brings every button to the session's states and faces.
    void SyncButtons();
    void ShowBankerChangeTip(bool show);
    void ShowDeckHint();
    // Kills the blink, the notices and the key card and dealing timers.
    void StopAnimations();
    void SetWinBlink(bool on);
    void ShowHands(const Hands& hands);
    void ClearCards();
    void SetSoundButtonImage(LPCTSTR file);

    // IDealSink
    void StartDealTimer(UINT id, UINT milliseconds) override;
    void StopDealTimer(UINT id) override;
    void SetControlCards(int control, const std::vector<BYTE>& cards) override;
    void ShowControl(int control, bool visible) override;
    void SetControlSwing(int hand, bool automatic, int swingCounter) override;
    void SetControlCovered(int hand, bool covered) override;
    void SetControlAutoReveal(int hand, bool on) override;
    void DealSound() override;

    // The whole table (public for the benchmark).
    void DrawTableView(CDC* dc, int width, int height) override;

    BYTE m_hoverDoor = 255;
    BYTE m_blinkFlags = kNoWinFlags;
    bool m_bankerTipShown = false;
    bool m_deckHintShown = false;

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

private:
    void DrawBackground(CDC* dc, int width, int height);
    void DrawHistoryCells(CDC* dc);
    // A text of the history's rates or of a panel: where it goes and how,
    // in which font and colour.
    struct PanelText {
        CRect place;
        CString text;
        UINT format;
        CFont* font;
        COLORREF colour;
    };
    static PanelText TextAt(int x, int y, const CString& text, CFont& font, COLORREF colour);
    void AddRateTexts(std::vector<PanelText>& texts);
    void AddApplicantTexts(std::vector<PanelText>& texts, int x, int y);
    void AddQueueTexts(std::vector<PanelText>& texts, int x, int y);
    void AddBankerTexts(std::vector<PanelText>& texts, int cx, int cy);
    void AddMyTexts(std::vector<PanelText>& texts, int cx, int cy);
    std::vector<PanelText> PanelTexts(int cx, int cy);
    void DrawBaseLayers(CDC* dc, int width, int height, const std::vector<PanelText>& texts);
    // Lays the base layers into their layer when what they show changed;
    // false when there is no layer to draw from.
    bool LayBaseLayer(CDC* dc, int width, int height, const std::vector<PanelText>& texts);
    unsigned LitDoors();
    void DrawDoorHighlights(CDC* dc, unsigned lit);
    // Lays the base with the lit doors' frames into their layer when the
    // frames or the base changed; false when there is no layer.
    bool LayLitLayer(CDC* dc, int width, int height, unsigned lit);
    void DrawChips(CDC* dc);
    void DrawBetLimitBar(CDC* dc, std::int64_t placed, std::int64_t bankerMoney);
    void DrawMyBets(CDC* dc);
    void DrawStatusTip(CDC* dc, int cx, int cy);
    void DrawTimer(CDC* dc, int cx, int cy, WORD seconds);
    void DrawScoreBoard(CDC* dc, int cx, int cy);
    void DrawLimitNumber(CDC* dc, std::int64_t value, int x, int y);
    CSkinButton* ButtonOf(int controlId);
    CCardControl* ControlOf(int control);
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    CString SkinPath(LPCTSTR file) const;
    CString Text(const char16_t* key) const;

    GameSession* m_session = nullptr;
    DealAnimation m_deal;
    std::array<CSkinButton, 20> m_buttons;
    std::array<std::unique_ptr<CCardControl>, kHandCount + 1> m_cardControls;
    std::array<int, kChipCount> m_chipFaces{};
    bool m_cancelStepsDownShown = true;
    int m_cx = 0, m_cy = 0;

    // The table's fonts, made once: the table's own, the win rates' and my
    // panel's, and the applicant rows' and the banker panel's.
    CFont m_tableFont;
    CFont m_figureFont;
    CFont m_rowFont;
    // The still layers under everything else, laid when what they show changes.
    std::unique_ptr<OpaqueLayer> m_baseLayer;
    // The base with the lit doors' frames, and which doors and which laying
    // of the base it was made from.
    std::unique_ptr<OpaqueLayer> m_litLayer;
    unsigned m_lit = 0;
    unsigned m_litFromLaying = 0;
    // The count-down on its back and the score board with its scores.
    KeptPicture m_keptTimer;
    KeptPicture m_keptBoard;
    // The score board's tint.
    BoardTint m_boardTint;
    // Each door's chips composed on a keyed ground whenever the doors'
    // chips change, so a repaint copies one picture per door instead of
    // every chip of it.
    struct PilePicture {
        // The bitmap outlives the context it is selected into.
        CBitmap bitmap;
        CDC dc;
        CSize size;
        CRect box;
        bool composed = false;
        unsigned revision = 0;
    };
    std::array<PilePicture, 3> m_pilePictures;
    // Each door's chip total and my bet on it, laid again when they change.
    std::array<KeptPicture, 3> m_keptDoorTotals;
    std::array<KeptPicture, 3> m_keptMyBets;
    PilePicture& ComposeDoor(CDC* dc, int door, int area, int cellWidth, int cellHeight);
    CSkinImage m_ImageViewFill;
    CSkinImage m_ImageViewBack;
    CSkinImage m_ImageWinFlags;
    CSkinImage m_ImageJettonView;
    CSkinImage m_ImageScoreNumber;
    CSkinImage m_ImageMeScoreNumber;
    CPngImage m_PngScoreR;
    CPngImage m_PngShunMen;
    CPngImage m_PngDaoMen;
    CPngImage m_PngDuiMen;
    CPngImage m_PngAllLose;
    CPngImage m_PngScoreInfo;
    CPngImage m_PngScoreTip;
    CSkinImage m_ImageGameEnd;
    CSkinImage m_ImageMeBanker;
    CSkinImage m_ImageChangeBanker;
    CSkinImage m_ImageNoBanker;
    CSkinImage m_ImageTimerBack;
    CSkinImage m_ImageDeckHint;
    CSkinImage m_ImageStatusTip;
};

} // namespace smallnine
