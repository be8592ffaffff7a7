// CGameClientView: the stud table view. What it shows lives in StudTable;
// the view owns the pictures and the buttons, lays the buttons out from
// the skin's layout file, draws the table layer by layer, runs the table's
// timers and the peek at the own hidden card, and turns button clicks into
// messages for the game dialog. It never sends to the server.
#pragma once

#include <array>
#include <cstdint>

#include "CPngImage.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "GameFrameView.h"
#include "StudTable.h"

namespace stud {

class CGameClientView : public CGameFrameView, public IStudTableSink {
public:
    CGameClientView();
    ~CGameClientView() override;

    StudTable& Table() { return m_table; }
    const StudTable& Table() const { return m_table; }

    // The dialog's setters.
    void SetStakeLimits(std::int64_t maxScore, std::int64_t cellScore) { m_table.SetStakeLimits(maxScore, cellScore); }
    void SetSeatStack(WORD seat, int kind, std::int64_t amount) { m_table.SetSeatStack(seat, kind, amount); }
    void SetSeatStartScore(WORD seat, std::int64_t amount) { m_table.SetSeatStartScore(seat, amount); }
    void ShowChipTray(bool shown) { m_table.ShowChipTray(shown); }
    void SetLockButton(bool locked);
    bool IsTableLocked() const { return m_locked; }
    void ShowAllInBanner(bool on) { m_table.ShowAllInBanner(on); }
    void QueueDealCard(WORD seat, BYTE card) { m_table.QueueDealCard(seat, card); }
    void FinishDeal() { m_table.FinishDeal(); }
    bool IsDealing() const { return m_table.IsDealing(); }
    void AnimateAnte(WORD seat) { m_table.AnimateAnte(seat); }
    void AnimateBet(WORD seat) { m_table.AnimateBet(seat); }
    void AnimateCollect(WORD seat) { m_table.AnimateCollect(seat); }
    void AnimatePayout(WORD seat, WORD target) { m_table.AnimatePayout(seat, target); }
    void AddHistoryResult(WORD seat, DWORD userId, const std::u16string& name, std::int64_t change)
    {
        m_table.AddHistoryResult(seat, userId, name, change);
    }
    void SetDecimalMode(bool decimalMode) { m_table.SetDecimalMode(decimalMode); }

    // The buttons, by control id.
    CSkinButton* Button(UINT id);
    void ShowButton(UINT id, bool shown);
    void EnableButton(UINT id, bool enabled);

    // IStudTableSink
    void RepaintTable() override;
    void StartViewTimer(UINT id, UINT milliseconds) override;
    void StopViewTimer(UINT id) override;
    void PlayDealSound() override;
    void DealFinished() override;

    // Public for the benchmark, which draws the busiest frame.
    void DrawTableView(CDC* dc, int width, int height) override;
    void LayoutTableView(int width, int height) override;

protected:
    void ResetTableView() override;

    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void DrawSeats(CDC* dc);
    void DrawStakes(CDC* dc);
    void DrawHistory(CDC* dc, int width);
    CString AmountText(std::int64_t amount) const;
    CWnd* Dialog();
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    void PostToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    void LockClicked(UINT message);

    StudTable m_table;
    // start, leave, follow, fold, raise by four, by two, by one, show hand, unlock, lock
    std::array<CSkinButton, 10> m_buttons;
    bool m_locked = false;
    DWORD m_lastLockClick = 0;
    bool m_lockClicked = false;

    // Layout file values: the tray's x offset and the six buttons'.
    int m_trayOffsetX = 0;
    std::array<int, 6> m_buttonOffsetX{};

    CSkinImage m_imageTitle;
    CSkinImage m_imageViewFill;
    CSkinImage m_imageBackground;
    CSkinImage m_imageTray;
    CSkinImage m_imageHistory;
    CSkinImage m_imageCardBack;
    CPngImage m_imageBanner;
    CFont m_tableFont;
};

} // namespace stud
