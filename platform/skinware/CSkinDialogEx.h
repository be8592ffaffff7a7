// CSkinDialogEx: a dialog in the skin's look. Its body is the skin's
// background colour (or a picture given with SetBackImage), with a skinned
// title bar across the top that shows the window title and moves the dialog
// when dragged, and a frame in the skin's frame colour. Statics, buttons and
// the dialog itself get the skin's background and text colours through
// WM_CTLCOLOR; edits get the skin's edit colours; a control that answers its
// own colours (CSkinEdit) keeps them.
//
// What the programs call: construction with a template id and parent, the
// dialog's own OnInitDialog, DoDataExchange, OnSize and OnOK chained to
// this class ("the skinned dialog's initialisation / own handling"); the
// title bar's height (GetVerticalOffset) to lay out below it;
// RestoreWindow (CSkinWndObject).
#pragma once

#include "CDialog.h"
#include "CSkinImage.h"
#include "CSkinWndObject.h"

class CSkinDialogEx : public CDialog, public CSkinWndObject {
public:
    explicit CSkinDialogEx(UINT templateId, CWnd* parent = nullptr);
    ~CSkinDialogEx() override;

    BOOL OnInitDialog() override;

    // A picture drawn stretched over the body below the title bar, with
    // magenta as the key (the background colour shows through); an empty
    // path goes back to the plain colour.
    void SetBackImage(LPCTSTR path);

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Draws the title bar with the window title and the frame.
    virtual void DrawSkinTitle(CDC* dc, const RECT& client);

private:
    CSkinImage m_backImage;
    bool m_hasBackImage = false;
};
