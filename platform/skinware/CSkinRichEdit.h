// CSkinRichEdit: a rich edit in the skin's look: the skin's default font,
// and for an edit it creates itself the skin's edit background and text
// colours (SetBackgroundColor and the character formats still change them).
//
// What the programs call: Create or binding to a template rich edit, and
// the rest of CRichEditCtrl. A bound edit takes the skin's font with the
// first message it handles (the layer tells no one when a window is taken
// over) and keeps the colours its owner gives it. AppendPicture draws a
// picture (an emoticon) in the text of any rich edit.
#pragma once

#include "CRichEditCtrl.h"

class QImage;

class CSkinRichEdit : public CRichEditCtrl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Puts a picture at the end of any rich edit, in the line of its text,
    // where it counts as one character; false when the edit has no window.
    static bool AppendPicture(CRichEditCtrl& edit, const QImage& picture);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyFont();

    HWND m_fontGivenTo = nullptr;
};
