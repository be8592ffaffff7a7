// CScoreControl: the round's score panel, a child of the table view sized to
// its background picture. It shows the score sheet (the winning hand with
// its melds; per chair the name, score, banker mark, kind of result and a
// win or loss picture), moves when dragged by any point and hides with its
// close button.
#pragma once

#include "CPngImage.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CWnd.h"
#include "ScoreSheet.h"

namespace mahjong {

class CScoreControl : public CWnd {
public:
    explicit CScoreControl(ScoreSheet& sheet);
    ~CScoreControl() override;

    BOOL Create(CWnd* parent, UINT id);
    // Shows or hides the window as the sheet says.
    void Sync();
    // Closes the sheet (the close button does this).
    void CloseSheet();

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMove(int x, int y) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    ScoreSheet& m_sheet;
    CSkinButton m_close;
    CSkinImage m_imageWinLose;
    CSkinImage m_imageBack;
    CPngImage m_imageBanker;
};

} // namespace mahjong
