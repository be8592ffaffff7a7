// CGameOption: the stud client's options dialog (template 175), run
// modally by the game dialog. The caller sets the sound flag before running
// it and reads it after OK.
#pragma once

#include "CSkinButton.h"
#include "CSkinDialogEx.h"

namespace stud {

constexpr UINT IDD_STUD_OPTION = 175;
constexpr UINT IDC_OPTION_SOUND = 1002;
constexpr UINT IDC_OPTION_LOOKON = 1003;

class CGameOption : public CSkinDialogEx {
public:
    explicit CGameOption(CWnd* parent = nullptr);
    ~CGameOption() override;

    bool m_bEnableSound = true;
    bool m_bAllowLookon = false;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    CSkinButton m_ok;
    CSkinButton m_cancel;
    CBrush m_brush;
};

} // namespace stud
