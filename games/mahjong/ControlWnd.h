// CControlWnd: the action panel, a skinned child of the table view listing
// every chow, pong and kong that may be made as a row of tiles with its
// label, with the win, ready and pass buttons below. A click becomes a
// message posted to the game dialog; the panel decides nothing and never
// hides itself.
#pragma once

#include <array>

#include "ActionPanelModel.h"
#include "CSkinButton.h"
#include "CToolTipCtrl.h"
#include "CSkinImage.h"
#include "CWnd.h"

namespace mahjong {

class CControlWnd : public CWnd {
public:
    CControlWnd(ActionPanelModel& model);
    ~CControlWnd() override;

    // `dialog` hears the choices.
    BOOL Create(CWnd* parent, UINT id, CWnd* dialog);
    void SetAnchor(int x, int y);
    // Lays the panel out for the model's offer and shows or hides it.
    void Sync();
    // The tip the button of `id` shows under the mouse ("" for none).
    CString ButtonTip(UINT id) const;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void Layout();
    void Post(const PanelChoice& choice);

    ActionPanelModel& m_model;
    CWnd* m_dialog = nullptr;
    std::array<CSkinButton, 3> m_buttons; // win, ready, pass
    // The buttons' pictures carry no words: each says what it does here.
    CToolTipCtrl m_tips;
    CSkinImage m_imageTop;
    CSkinImage m_imageMid;
    CSkinImage m_imageBottom;
    CSkinImage m_imageExplain;
};

} // namespace mahjong
