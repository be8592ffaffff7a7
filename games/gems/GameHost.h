// What the gem-symbol game reaches outside itself: the frame's status,
// chairs, count-downs and chat pane, the dialog's window timers, the sounds,
// the server and the table's redraw. CGameClientDlg is the host in the
// program; the tests' host records every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace gems {

class IGameHost {
public:
    virtual ~IGameHost() = default;

    virtual void SendData(WORD sub, const std::vector<BYTE>& data) = 0;
    virtual void SetGameStatus(BYTE status) = 0;
    virtual BYTE GetGameStatus() const = 0;
    virtual WORD GetMeChairID() const = 0;
    virtual WORD SwitchViewChairID(WORD chair) const = 0;
    virtual void InsertSystemString(const std::u16string& text) = 0;
    virtual void SetGameTimer(WORD chair, UINT id, UINT seconds) = 0;
    virtual void KillGameTimer(UINT id) = 0;
    virtual void StartWindowTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopWindowTimer(UINT id) = 0;
    // A file of the game's sound folder.
    virtual void PlayGameSound(const std::u16string& file) = 0;
    // The whole table is drawn again.
    virtual void UpdateGameView() = 0;
    // The game window closes.
    virtual void CloseGameWindow() = 0;
};

} // namespace gems
