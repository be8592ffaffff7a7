// What the test programs say to the peer program (session_peer) and what it
// answers: the data words of the copy-data messages it understands.
#pragma once

#include "WinTypes.h"

namespace PeerProtocol {

constexpr const char16_t* kPeerClass = u"JvSessionPeer";

// Copy-data data words sent to the peer.
constexpr DWORD kEcho = 1;          // sends the bytes back (kEchoReply) from inside its handler; returns that result + 1
constexpr DWORD kRecord = 2;        // records the u32 at byte 0; returns how many it holds
constexpr DWORD kReport = 3;        // sends the recorded values back (kReportReply); returns their count
constexpr DWORD kHang = 4;          // answers a second after the send limit
constexpr DWORD kSharedMemory = 5;  // data: a block name; returns the u32 at byte 0 and writes twice it at byte 4
constexpr DWORD kCommandLine = 6;   // sends its command line text back (kCommandLineReply, UTF-8)
constexpr DWORD kPing = 7;          // returns the data size and keeps nothing
constexpr DWORD kOpenSecond = 8;    // registers a second window (it answers kPing); returns its handle
constexpr DWORD kCloseSecond = 9;   // unregisters the second window and keeps running; returns 1
constexpr DWORD kEchoAsSecond = 10; // sends the bytes back (kEchoReply) naming the second window as sender,
                                    // also once it is closed; returns 1 when that send was handled, else 0
constexpr DWORD kRecordWhole = 11;  // records the u32 at byte 0 when the u32 at byte 4 is the data size and
                                    // every later byte is the value's low byte; records 0xFFFFFFFF otherwise
constexpr DWORD kCloseSecondThenNotify = 12; // unregisters the second window, then notify-sends the bytes back
                                             // (kEchoReply) naming it as sender, then once more naming the
                                             // first window; returns 1 once both are on their way
constexpr DWORD kNotifyBurst = 13;  // notify-sends the bytes back (kEchoReply) as many times as the u32 at
                                    // byte 0 says; returns how many went

// Data words the peer sends back.
constexpr DWORD kEchoReply = 101;
constexpr DWORD kReportReply = 103;
constexpr DWORD kCommandLineReply = 106;

// A posted message the peer records as kRecord does, its wParam as the value.
constexpr UINT kPostedRecord = 0x0400 + 1;

}
