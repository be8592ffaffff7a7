// CGameOption: the modal options dialog (template 175): sound effects and
// letting others watch.
#pragma once

#include "CSkinButton.h"
#include "CSkinDialogEx.h"

namespace mahjong {

class CGameOption : public CSkinDialogEx {
public:
    explicit CGameOption(CWnd* parent = nullptr);
    ~CGameOption() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    BYTE m_sound = 1;
    BYTE m_allowLookon = 1;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CSkinButton m_ok;
    CSkinButton m_cancel;
};

// Registers template 175 once per program.
void RegisterOptionsTemplate();

} // namespace mahjong
