// CDlgSwitchAccount: the choice a logged-on player gets when closing the
// lobby: log on with another account, leave the lobby, or go back to it.
// The frame runs it modally and acts on the result.
#pragma once

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"

constexpr UINT kSwitchAccountTemplate = 308;
// The buttons: switch account is IDOK, back to the lobby (the close box at
// the top right) is IDCANCEL.
constexpr UINT kSwitchAccountButtonId = 1;
constexpr UINT kExitLobbyButtonId = 1107;
constexpr UINT kBackToLobbyButtonId = 2;

// What DoModal gives the frame.
constexpr INT_PTR kSwitchAccountResult = 1;
constexpr INT_PTR kExitLobbyResult = 0;
constexpr INT_PTR kBackToLobbyResult = 2;

// Adds template 308 to the program's templates; harmless when it is there.
void RegisterSwitchAccountTemplate();

class CDlgSwitchAccount : public CDialog {
public:
    CDlgSwitchAccount();
    ~CDlgSwitchAccount() override;

    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;

private:
    void OnExitLobby();

    CSkinButton m_switch;
    CSkinButton m_exit;
    CSkinButton m_back;
    CSkinImage m_background;
};
