// What the bridge tests ask of bridge_peer, the other program of the
// session. The peer has one top-level window of class kPeerClass with the
// title given on its command line; copy-data sent to it carries one of the
// data words below.
#pragma once

#include "WindowMessages.h"

namespace BridgePeerProtocol {

constexpr const char16_t* kPeerClass = u"JvBridgePeer";

// Copy-data requests to the peer's window (wParam the sender's window).
// kEcho: the peer sends the bytes back to the sender as kEchoReply from
// inside its handler and answers with that send's result plus 100.
constexpr DWORD kEcho = 1;
constexpr DWORD kEchoReply = 2;
// kPostBurst (u32 count): the peer posts kCounted with wParam 0..count-1 to
// the sender and answers 1.
constexpr DWORD kPostBurst = 3;
// kMakeChild: the peer makes a visible child window and answers its handle.
constexpr DWORD kMakeChild = 4;
// kFind (UTF-16 title): the peer answers FindWindow(nullptr, title).
constexpr DWORD kFind = 5;
// The peer's list of counted posts (u32 each), sent to the window that
// posted kSendReport.
constexpr DWORD kReport = 6;
// kMakeListBox: the peer makes a list box child holding one line and
// answers its handle.
constexpr DWORD kMakeListBox = 7;

// Posted messages.
constexpr UINT kCounted = WM_USER + 1;
// Posted to the peer (wParam the window to report to): the peer sends it the
// wParams of the kCounted posts it has had, in order, as kReport.
constexpr UINT kSendReport = WM_USER + 2;

}
