// CGameClientView: the gem-symbol table. Its model is TableState, which the
// game dialog writes; the view owns the pictures and buttons, draws the
// table (background, lamp ring and lights, reels, chip mark, gold flash,
// clock, side panel and numbers) and turns clicks into requests to the
// dialog through the bet rules. It never sends to the server.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "CPngImage.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CToolTipCtrl.h"
#include "GameFrameView.h"
#include "KeptPicture.h"
#include "TableState.h"

namespace Gdiplus {
class Graphics;
class Image;
}

namespace gems {

constexpr int kViewButtonCount = 20;

class CGameClientView : public CGameFrameView {
public:
    CGameClientView();
    ~CGameClientView() override;

    TableState& State() { return m_state; }
    const TableState& State() const { return m_state; }

    // Brings the button windows to the model: the all-in and area buttons
    // enabled or not, and which sound button shows.
    void SyncButtons();

    // The player's game coins, while the player has a chair and a record.
    std::optional<std::int64_t> MyTreasure() const;

    // The tips of the buttons that show a symbol alone: all-in and the two
    // sound buttons.
    CToolTipCtrl& ButtonTips() { return m_buttonTips; }
    BOOL PreTranslateMessage(MSG* msg) override;

    // Public for the benchmark and the drawing tests.
    void DrawTableView(CDC* dc, int width, int height) override;
    void ResetTableView() override;
    void LayoutTableView(int width, int height) override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The lamps a kept background layer holds over its shade: none, every
    // lamp lit, or the stopped lights of the model.
    enum class KeptLamps { None, All, Stopped };
    bool DrawShadedBackground(CDC* dc, int width, int height, KeptLamps lamps);
    void DrawAllLamps(CDC* dc);
    void DrawLamps(CDC* dc);
    void DrawStoppedLights(CDC* dc);
    void DrawLamp(CDC* dc, int index);
    void DrawAreaFrame(CDC* dc, int area);
    void DrawSidePanel(CDC* dc, int cx, int cy);
    // The figures the table shows, each with a layer of its own: the
    // three table figures, each area's number and my bet on it, and the
    // side panel's three.
    static constexpr int kTableFigures = 0;
    static constexpr int kAreaNumbers = kTableFigures + 3;
    static constexpr int kAreaBets = kAreaNumbers + kAreaCount;
    static constexpr int kPanelFigures = kAreaBets + kAreaCount;
    static constexpr int kFigureCount = kPanelFigures + 3;
    void DrawFigure(CDC* dc, int figure, CSkinImage& strip, std::int64_t value, int x, int y);
    void AskToBet(BYTE area, std::int64_t amount);
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    CSkinButton& Button(int index) { return m_buttons[std::size_t(index)]; }

    TableState m_state;
    std::array<CSkinButton, kViewButtonCount> m_buttons;
    CToolTipCtrl m_buttonTips;

    CSkinImage m_ImageBack;
    CSkinImage m_ImageScoreNumber;
    CSkinImage m_ImageMyScoreNumber;
    CSkinImage m_ImageAreaFrame;
    // The faces of the two chips that have no button on the table (chips 0
    // and 7, the first cell of their buttons' pictures): drawn in the
    // chip's place under the mark when the server makes one of them the
    // current chip, so the mark rings the chip that a click bets.
    std::array<CSkinImage, 2> m_ImageUnbuttonedChip;
    CPngImage m_ImageCentreLamp;
    CPngImage m_ImageShade;
    CPngImage m_ImageGold;
    std::unique_ptr<Gdiplus::Image> m_pImageChipMark;
    // The lamps, their trail and the reels' symbols, drawn from pictures
    // kept ready to blend: the running light and three symbols are drawn
    // on every frame while the lights run.
    CPngImage m_ImageLamp;
    CPngImage m_ImageTrailNear;
    CPngImage m_ImageTrailFar;
    std::array<CPngImage, kSymbolCount> m_ImageSymbol;

    // What the table draws under its buttons. A button shows the table's
    // pixels as they were when it was last painted, so the buttons are
    // painted again when this changes: the chips with the mark, the areas
    // with their figures and frames, and every button with the shade the
    // result lays over the whole table.
    struct UnderButtons {
        AreaNumbers areaNumber{};
        AreaAmounts myAreaBet{};
        unsigned framedAreas = 0;
        int markedChip = -1;
        bool shaded = false;
        bool operator==(const UnderButtons&) const = default;
    };
    UnderButtons m_drawnUnderButtons;
    UnderButtons m_underButtons;
    void RefreshButtonsOverChanges();

    // A picture of the view's size kept between repaints.
    struct CachedLayer {
        std::unique_ptr<CDC> dc;
        std::unique_ptr<CBitmap> bitmap;
        int width = 0;
        int height = 0;
    };
    // The background with the shade laid over it, and that with every lamp
    // lit and every area framed: made once per view size, since none of
    // their pictures changes during the animation.
    CachedLayer m_shadedLayer;
    CachedLayer m_allLampsLayer;

    // The stopped lights a layer shows: the ring they stand on, the first
    // light and the extra ones, each with its area, as the model holds them.
    struct StoppedLights {
        BYTE ringMode = 0;
        std::int64_t lightStep = 0;
        BYTE winArea = 0;
        std::array<std::int64_t, kMaxExtraLights> extraStep{};
        std::array<BYTE, kMaxExtraLights> extraArea{};
        bool operator==(const StoppedLights&) const = default;
    };
    // The shaded background with the stopped lights and their frames over
    // it, drawn again when the view's size or the stopped lights change
    // (each extra light stops once), with the areas it framed.
    CachedLayer m_stoppedLightsLayer;
    StoppedLights m_keptStoppedLights;
    unsigned m_keptStoppedFrames = 0;

    // Each figure's digits on the key colour, laid again when its value
    // changes (each figure has its own strip).
    std::array<KeptPicture, kFigureCount> m_figureLayers;
};

} // namespace gems
