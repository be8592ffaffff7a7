/*
 * Converts session frames to and from the bytes of one datagram and keeps no state between calls.
 * Encoding tests the frame's fields first and writes only if they pass. Decoding tests the sizes
 * and raw bytes, reads the fields, then applies the same field rules as encoding. The copying
 * decoder builds on the in-place one, and the full encoder builds on the head encoder.
 */
#include "SessionFrame.h"

#include <algorithm>
#include <utility>

#include "ByteOrder.h"


namespace {

bool IsKnownKind(std::uint8_t kind)
{
    // Post and Notify are the lowest and highest values, 1 and 6; a kind added outside them must
    // widen this test, or the decoder refuses it.
    return kind >= static_cast<std::uint8_t>(FrameKind::Post) && kind <= static_cast<std::uint8_t>(FrameKind::Notify);
}

// The rules shared by the writer and the reader, so that nothing is written
// that the other side would refuse.
bool IsSound(const SessionFrame& frame, std::size_t dataSize)
{
    if (dataSize > kMaxCopyDataBytes)
        return false;
    if (frame.kind != FrameKind::Reply && frame.delivered)
        return false;
    const bool isSend = frame.kind == FrameKind::Send || frame.kind == FrameKind::Notify;
    bool carriesData = isSend && frame.message == kMessageCopyData;
    // The data size may still be 0 for a WM_COPYDATA send; every other frame must have 0.
    if (!carriesData && dataSize != 0)
        return false;
    if (frame.kind == FrameKind::Post && frame.message == kMessageCopyData)
        return false;
    if (isSend && frame.message != kMessageCopyData && frame.message != kMessageClose)
        return false;
    // A reply may leave the target at 0, but each kind of request must name a window.
    if (frame.kind != FrameKind::Reply && frame.target == 0)
        return false;
    return true;
}

}

bool EncodeFrameHead(const SessionFrame& frame, std::size_t dataSize, std::uint8_t* out)
{
    if (!IsSound(frame, dataSize))
        return false;
    // Byte 7 is written by none of the lines below, and the decoder refuses a frame where it is
    // not zero.
    std::fill(out, out + SessionFrame::kHeadSize, std::uint8_t(0));
    // With 100 bytes of data this writes 148, and offset 44 gets 100.
    WriteU32(out, 0, static_cast<std::uint32_t>(SessionFrame::kHeadSize + dataSize));
    out[4] = SessionFrame::kVersion;
    out[5] = static_cast<std::uint8_t>(frame.kind);
    out[6] = frame.delivered ? 1 : 0;
    WriteU32(out, 8, frame.sequence);
    WriteU32(out, 12, frame.target);
    WriteU32(out, 16, frame.sender);
    WriteU32(out, 20, frame.message);
    WriteU64(out, 24, frame.wParam);
    WriteU64(out, 32, static_cast<std::uint64_t>(frame.lParam));
    WriteU32(out, 40, frame.dataWord);
    WriteU32(out, 44, static_cast<std::uint32_t>(dataSize));
    return true;
}

std::optional<std::vector<std::uint8_t>> EncodeFrame(const SessionFrame& frame)
{
    std::vector<std::uint8_t> bytes(SessionFrame::kHeadSize + frame.data.size());
    if (!EncodeFrameHead(frame, frame.data.size(), bytes.data()))
        return std::nullopt;
    std::copy(frame.data.begin(), frame.data.end(), bytes.begin() + SessionFrame::kHeadSize);
    return bytes;
}

std::optional<FrameInPlace> DecodeFrameInPlace(std::span<const std::uint8_t> bytes)
{
    // This must come before the reads at fixed offsets, which reach up to byte 47.
    if (bytes.size() < SessionFrame::kHeadSize || bytes.size() > SessionFrame::kMaxSize)
        return std::nullopt;
    const std::uint8_t* in = bytes.data();
    std::uint32_t dataSize = ReadU32(in, 44);
    // Both stated sizes must agree with the real one: a datagram of 60 bytes has to say 60 at
    // offset 0 and 12 at offset 44.
    if (ReadU32(in, 0) != bytes.size() || in[4] != SessionFrame::kVersion || !IsKnownKind(in[5]) || in[6] > 1
        || in[7] != 0 || dataSize > kMaxCopyDataBytes || SessionFrame::kHeadSize + dataSize != bytes.size())
        return std::nullopt;
    FrameInPlace read;
    SessionFrame& frame = read.frame;
    frame.kind = static_cast<FrameKind>(in[5]);
    frame.delivered = in[6] == 1;
    frame.sequence = ReadU32(in, 8);
    frame.target = ReadU32(in, 12);
    frame.sender = ReadU32(in, 16);
    frame.message = ReadU32(in, 20);
    frame.wParam = ReadU64(in, 24);
    frame.lParam = static_cast<std::int64_t>(ReadU64(in, 32));
    frame.dataWord = ReadU32(in, 40);
    read.data = bytes.subspan(SessionFrame::kHeadSize);
    if (!IsSound(frame, read.data.size()))
        return std::nullopt;
    return read;
}

std::optional<SessionFrame> DecodeFrame(std::span<const std::uint8_t> bytes)
{
    std::optional<FrameInPlace> read = DecodeFrameInPlace(bytes);
    if (!read)
        return std::nullopt;
    read->frame.data.assign(read->data.begin(), read->data.end());
    // The frame is a member of the optional, so without the move its data would be copied a second
    // time.
    return std::move(read->frame);
}
