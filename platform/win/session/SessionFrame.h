// One frame of the session transport: a request from one program to a
// window of another (a posted message, a synchronous send, a send that
// waits for no reply, a show or foreground request) or the reply to a
// synchronous request. Each frame is
// one SOCK_SEQPACKET datagram, little-endian, at these offsets:
//
// | byte | width | field |
// |---|---|---|
// | 0 | u32 | frame size: 48 + data size |
// | 4 | u8 | version, 1 |
// | 5 | u8 | kind (FrameKind) |
// | 6 | u8 | reply status: 1 delivered, 0 refused; 0 in requests |
// | 7 | u8 | zero |
// | 8 | u32 | sequence number (a reply repeats its request's) |
// | 12 | u32 | target window |
// | 16 | u32 | sender window, 0 for none |
// | 20 | u32 | message |
// | 24 | u64 | wParam (a show request: the show command) |
// | 32 | i64 | lParam (a reply: the receiver's result) |
// | 40 | u32 | copy-data data word |
// | 44 | u32 | data size, at most kMaxCopyDataBytes |
// | 48 | | copy-data bytes |
//
// Only a send (synchronous or not waiting) of WM_COPYDATA carries data; a
// posted WM_COPYDATA is refused, as the platform refuses to post it. A
// notify-send is handled as a synchronous send and answered with nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "WindowRecord.h"

constexpr UINT kMessageClose = 0x0010;      // WM_CLOSE
constexpr UINT kMessageCopyData = 0x004A;   // WM_COPYDATA

// The largest copy-data message that travels between programs; a larger one
// is refused. It holds the channel's largest message (a 5,120-byte game
// message with its 16 bytes of heads) with room to spare.
constexpr std::size_t kMaxCopyDataBytes = 16384;

enum class FrameKind : std::uint8_t {
    Post = 1,
    Send = 2,
    Show = 3,
    Foreground = 4,
    Reply = 5,
    Notify = 6,
};

struct SessionFrame {
    static constexpr std::size_t kHeadSize = 48;
    static constexpr std::size_t kMaxSize = kHeadSize + kMaxCopyDataBytes;
    static constexpr std::uint8_t kVersion = 1;

    FrameKind kind = FrameKind::Post;
    bool delivered = false;
    std::uint32_t sequence = 0;
    WindowHandle target = 0;
    WindowHandle sender = 0;
    UINT message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint32_t dataWord = 0;
    std::vector<std::uint8_t> data;

    friend bool operator==(const SessionFrame&, const SessionFrame&) = default;
};
static_assert(SessionFrame::kHeadSize == 48);
static_assert(SessionFrame::kMaxSize == 16432);

// The frame's bytes, or nothing for a frame that DecodeFrame would refuse.
std::optional<std::vector<std::uint8_t>> EncodeFrame(const SessionFrame& frame);
// The head alone (kHeadSize bytes into `out`) of the frame that carries
// `dataSize` bytes of data, which the caller sends right after it (the
// frame's own data is not looked at); false, and nothing written that
// counts, for a frame that DecodeFrame would refuse.
bool EncodeFrameHead(const SessionFrame& frame, std::size_t dataSize, std::uint8_t* out);
// A frame read where its bytes lie: the fields, with frame.data left empty,
// and the copy-data bytes as a view of the bytes read, valid while they are.
// A receiver hands the data on from its receive buffer without a copy.
struct FrameInPlace {
    SessionFrame frame;
    std::span<const std::uint8_t> data;
};

// The frame, or nothing for bytes that are not exactly one sound frame.
std::optional<FrameInPlace> DecodeFrameInPlace(std::span<const std::uint8_t> bytes);
// The same with the data copied into the frame.
std::optional<SessionFrame> DecodeFrame(std::span<const std::uint8_t> bytes);
