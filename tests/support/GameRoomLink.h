// A game dialog linked to the lobby's end of the channel in the test's own
// process, as the room links the client it starts: the frame created, the
// room's token opened and handed to the link, and the scene request the
// link sends seen by the peer. Used by the table-window tests' fixture and
// the game windows' fuzz targets.
#pragma once

#include <memory>
#include <string>

#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"

// What failed, or "" when the dialog is linked.
template <class Dialog>
std::string LinkToRoom(Dialog& dialog, lobby_peer::LobbyChannelPeer& peer)
{
    if (!peer.Ready())
        return "the peer has no room window or shared block";
    if (!dialog.CreateFrame())
        return "the frame was not created";
    auto block = std::make_unique<RoomTokenBlock>();
    if (!block->Open(CString(peer.Token())))
        return "the room's token did not open";
    if (!dialog.LinkRoom(std::move(block)))
        return "the link to the room failed";
    if (!peer.WaitForRelay(kMainFrame, 1))
        return "no scene request after the set-up";
    return std::string();
}
