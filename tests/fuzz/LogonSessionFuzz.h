// What the logon session's fuzz targets share: the session with an account
// typed, its connection to the first logon server made, and the state that a
// message the session refuses must leave as it was: the user record, the
// web address, the server list's items and the log-on state.
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "LogonSessionRig.h"

struct LogonState {
    // The record's bytes as they lie in the units, padding included.
    std::array<BYTE, sizeof(tagLobbyUser)> user {};
    std::u16string webAddress;
    int typeCount = 0;
    int kindCount = 0;
    int serverCount = 0;
    bool loggedOn = false;
    bool operator==(const LogonState&) const = default;
};

template <typename Get>
int CountItems(Get get)
{
    int count = 0;
    while (get(count) != nullptr)
        ++count;
    return count;
}

inline LogonState TakeLogonState(LogonSessionRig& rig)
{
    LogonState state;
    std::memcpy(state.user.data(), &rig.units.GetUserRecord(), sizeof(tagLobbyUser));
    state.webAddress = rig.units.GetWebAddress();
    CServerListManager& model = rig.units.GetServerListManager();
    state.typeCount = CountItems([&](int i) { return model.GetTypeItem(i); });
    state.kindCount = CountItems([&](int i) { return model.GetKindItem(i); });
    state.serverCount = CountItems([&](int i) { return model.GetServerItem(i); });
    state.loggedOn = rig.session.IsLoggedOn();
    return state;
}

// The lobby's settings the rig starts from: one logon server, one hot game.
constexpr char kLogonFuzzIni[] = "[System]\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\n[HOTGAME]\nHOT_GAME_0=10011\n";

// The account typed and accepted, the first server chosen, and the
// connection to it made; `answerYes` answers every question the session
// asks the player.
inline void ConnectToFirstLogonServer(LogonSessionRig& rig, bool answerYes)
{
    rig.form.SelectServer(0);
    rig.form.SetAccountText(u"fuzz");
    rig.form.Accept();
    rig.view.answerYes = answerYes;
    rig.session.ConnectToLogon();
    rig.socket.DeliverConnectResult(0);
}
