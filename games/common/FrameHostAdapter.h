// CFrameHostAdapter: the part of a game window that lends its game session
// the frame dialog itself. Each game declares its own host interface (Host)
// for its session; where that interface asks for the channel to the room,
// the game status, the seats' chair numbers, the watch mode and the timers,
// the answer is the frame's own, forwarded here once for every game:
// - SendData sends an empty body as a bare sub-command, the way the room
//   expects a request with no fields;
// - SetGameTimer counts down on the player's own chair, the only clock a
//   session starts;
// - StartWindowTimer and StopWindowTimer are the window's plain timers,
//   which the game dialog receives in its OnTimer.
// What each game reads of its seats, its texts and its sounds stays in its
// own dialog.
#pragma once

#include <vector>

#include "GameFrameDlg.h"

template <class Host>
class CFrameHostAdapter : public CGameFrameDlg, public Host {
public:
    explicit CFrameHostAdapter(CGameFrameView* view) : CGameFrameDlg(view) {}

    void SendData(WORD sub, const std::vector<BYTE>& data) override
    {
        if (data.empty())
            CGameFrameDlg::SendData(sub);
        else
            CGameFrameDlg::SendData(sub, data.data(), WORD(data.size()));
    }

    void SetGameStatus(BYTE status) override { CGameFrameDlg::SetGameStatus(status); }
    WORD GetMeChairID() const override { return CGameFrameDlg::GetMeChairID(); }
    WORD SwitchViewChairID(WORD chair) const override { return CGameFrameDlg::SwitchViewChairID(chair); }
    bool IsLookonMode() const override { return CGameFrameDlg::IsLookonMode(); }

    void SetGameTimer(UINT id, UINT seconds) override
    {
        CGameFrameDlg::SetGameTimer(CGameFrameDlg::GetMeChairID(), id, seconds);
    }

    void KillGameTimer(UINT id) override { CGameFrameDlg::KillGameTimer(id); }
    void StartWindowTimer(UINT id, UINT milliseconds) override { this->SetTimer(id, milliseconds); }
    void StopWindowTimer(UINT id) override { this->KillTimer(id); }
};
