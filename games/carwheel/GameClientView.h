// CGameClientView: the car-emblem table view. Its model is TableState (the
// chips, bets, history, banker and panels, written by the game's logic) and
// the wheel's steps; the view owns the pictures, the buttons and the banker
// queue list, lays them out from the skin's "GameSet.ini", draws the table
// layer by layer and turns clicks and button commands into requests to the
// game dialog. It never sends to the server.
#pragma once

#include <array>
#include <memory>

#include "CSkinButton.h"
#include "CToolTipCtrl.h"
#include "CSkinImage.h"
#include "GdiObjects.h"
#include "GameFrameView.h"
#include "KeptPicture.h"
#include "TableLayout.h"
#include "TableState.h"
#include "WheelAnimation.h"

namespace carwheel {

class CApplicantListDlg;

// The view's buttons in the order it makes them.
constexpr std::array<UINT, 14> kViewButtons = {200, 201, 202, 203, 221, 223, kButtonApply, kButtonCancel,
                                               kButtonSettings, kButtonBank, kButtonListUp, kButtonListDown,
                                               kButtonHistoryOlder, kButtonHistoryNewer};

class CGameClientView : public CGameFrameView {
public:
    CGameClientView();
    ~CGameClientView() override;

    TableState& State() { return m_state; }
    const TableState& State() const { return m_state; }
    CApplicantListDlg& Applicants() { return *m_applicants; }
    const TableLayout& Layout() const { return m_layout; }
    // The area under the pointer while a chip is chosen; none without one.
    BYTE HoveredArea() const { return m_state.currentChip == 0 ? kNoArea : m_hoverArea; }
    // The wheel the view draws (the game's logic runs it).
    void SetWheel(const WheelAnimation* wheel) { m_wheel = wheel; }

    // Brings every button's window to the model's enabled and shown states
    // and the cancel button to its picture.
    void SyncButtons();
    void StartViewTimer(UINT id, UINT milliseconds);

    // The table's layers (public for the benchmark and the tests).
    void DrawTableView(CDC* dc, int width, int height) override;

    // The chip buttons' tips: the amount each chip bets.
    CToolTipCtrl& ChipTips() { return m_chipTips; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void ResetTableView() override;
    void LayoutTableView(int width, int height) override;

    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct PanelText {
        CRect rect;
        CString text;
    };
    // The own and the banker's panel lines.
    std::vector<PanelText> PanelTexts(int cx, int cy) const;
    void DrawBaseTexts(CDC* dc, const std::vector<PanelText>& texts);
    bool LayBaseLayer(CDC* dc, int width, int height, const std::vector<PanelText>& texts);
    void DrawTimer(CDC* dc, int cx, int cy);
    void DrawChips(CDC* dc);
    // Lays the area's chips into its layer when they changed since the
    // layer was last laid; false when there is no layer to draw from.
    bool LayChipLayer(CDC* dc, std::size_t area);
    void DrawHistory(CDC* dc, int cx, int cy);
    void DrawWheel(CDC* dc);
    void DrawOwnBets(CDC* dc);
    void DrawEndPanel(CDC* dc, int cx, int cy);
    void DrawEndScores(CDC* dc, int x0, int y0, const CString (&scores)[4]);
    void DrawBankerTip(CDC* dc, int cx, int cy);
    void DrawDigitNumber(CDC* dc, KeptPicture& layer, CSkinImage& image, int cells, std::int64_t value, int x, int y);
    CSkinButton* ButtonOf(UINT id);
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    WORD OwnViewSeat() const;

    TableState m_state;
    TableLayout m_layout;
    const WheelAnimation* m_wheel = nullptr;
    BYTE m_hoverArea = kNoArea;
    std::array<CSkinButton, kViewButtons.size()> m_buttons;
    std::array<ButtonState, kViewButtons.size()> m_shownStates{};
    const char16_t* m_shownCancelImage = nullptr;
    std::unique_ptr<CApplicantListDlg> m_applicants;
    CToolTipCtrl m_chipTips;
    ChipValues m_tippedValues{};

    // Each area's chips as one keyed layer, laid again only when the area's
    // chips change: a full area is one copy per frame instead of hundreds.
    struct ChipLayer {
        // The bitmap outlives the context it is selected into.
        CBitmap bitmap;
        CDC dc;
        std::vector<ChipItem> laid;
        bool ready = false;
    };
    std::array<ChipLayer, kAreaCount> m_chipLayers;
    struct BaseLayer {
        // The bitmap outlives the context it is selected into.
        CBitmap bitmap;
        CDC dc;
        int width = 0;
        int height = 0;
        std::u16string key;
        bool ready = false;
    };
    std::unique_ptr<BaseLayer> m_baseLayer;
    // Each area's total and own bet, the end panel with its scores and the
    // count-down on its back.
    std::array<KeptPicture, kAreaCount> m_totalLayers;
    std::array<KeptPicture, kAreaCount> m_ownBetLayers;
    KeptPicture m_endLayer;
    KeptPicture m_timerLayer;
    CFont m_panelFont;
    CFont m_endFont;

    CSkinImage m_imageBack;
    CSkinImage m_imageMeBanker;
    CSkinImage m_imageChangeBanker;
    CSkinImage m_imageNoBanker;
    CSkinImage m_imageNumberA;
    CSkinImage m_imageNumberB;
    CSkinImage m_imageTimerBack;
    CSkinImage m_imageSmallCar;
    CSkinImage m_imageCarFront;
    CSkinImage m_imageFrame;
    CSkinImage m_imageChips;
    CSkinImage m_imageStation;
    CSkinImage m_imageGameEnd;
};

} // namespace carwheel
