// CSkinButton: an owner-drawn push button that draws itself from a picture
// strip of four equal cells side by side: normal, hover (the mouse is over
// it), pressed, disabled. Its caption, when it has one, is drawn centred
// over the picture in the text colour. Keyed pixels (magenta) and a PNG's
// transparent pixels let the parent's pixels show through. A click sends
// BN_CLICKED to the parent, as any button does.
//
// CPngButton and TransButton are the same button under the names the
// programs use for their PNG and their transparent buttons.
//
// What the programs call:
//   Create(caption, style, rect, parent, id); binding to a template control
//   SetButtonImage(path, stretch), SetButtonImage(resource id, instance, stretch):
//       with stretch false the button takes the size of one cell (keeping
//       its position); with true the cell is stretched over the button
//   SetTextColor(colour)
// Setting a picture reads its file and header (the button takes its size
// from it); the pixels are decoded when the button first draws, so a button
// that stays hidden costs a read. Pixels that turn out bad then leave the
// button drawing its caption alone.
#pragma once

#include <memory>

#include "CButton.h"
#include "CString.h"

class DeferredPicture;

class CSkinButton : public CButton {
public:
    CSkinButton();
    ~CSkinButton() override;

    // A button is always owner-drawn.
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // False, keeping the picture it had, when the picture does not load.
    bool SetButtonImage(LPCTSTR path, bool stretch);
    bool SetButtonImage(UINT resourceId, HINSTANCE instance, bool stretch);
    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }

    // The strip cell for a state.
    enum Cell { CellNormal = 0, CellHover = 1, CellPressed = 2, CellDisabled = 3, CellCount = 4 };

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnEnable(BOOL enable) override;

    virtual void DrawButton(const DRAWITEMSTRUCT& item);

private:
    bool UsePicture(std::unique_ptr<DeferredPicture> picture, bool stretch);
    void FitToPicture();

    std::unique_ptr<DeferredPicture> m_picture;
    bool m_stretch = false;
    bool m_hover = false;
    bool m_textColourSet = false;
    COLORREF m_textColour = 0;
};

class CPngButton : public CSkinButton {};
class TransButton : public CSkinButton {};
