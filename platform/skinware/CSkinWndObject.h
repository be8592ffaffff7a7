// CSkinWndObject: the skinned part shared by the skinned windows (the
// second base of CSkinDialogEx): the height of the skinned title bar, which
// the windows lay their content out below, and putting the window back in
// its normal skinned state.
//
// What the programs call: RestoreWindow(); the title bar's height as the
// skinned dialog's vertical offset (GetVerticalOffset).
#pragma once

class CWnd;

class CSkinWndObject {
public:
    CSkinWndObject() = default;
    virtual ~CSkinWndObject() = default;

    // The height of the skinned title bar, in pixels.
    int GetVerticalOffset() const;
    // Brings a minimised or maximised window back to its normal placement
    // and repaints its skin at once.
    void RestoreWindow();

protected:
    // The window this object skins; set when the window exists.
    void InitSkinObject(CWnd* window) { m_skinWindow = window; }

private:
    CWnd* m_skinWindow = nullptr;
};
