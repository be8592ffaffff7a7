// CBankerRoundsDlg: the dialog of the banker rounds a player asks for when
// applying. The game dialog creates it hidden and owns it; this client
// never shows it and always asks for no rounds of its own (the third byte
// of the queue request is 0), so it holds no controls.
#pragma once

#include "CDialog.h"

namespace smallnine {

constexpr UINT IDD_BANKER_ROUNDS = 219;

class CBankerRoundsDlg : public CDialog {
public:
    explicit CBankerRoundsDlg(CWnd* parent);
    ~CBankerRoundsDlg() override;

    // Creates the hidden modeless window.
    BOOL Create(CWnd* parent);

    // Enter and Escape never close it.
    void OnOK() override {}
    void OnCancel() override {}
};

} // namespace smallnine
