/*
 * Builds packets for sending and cuts a received byte stream back into them. AppendPacket grows a
 * vector and has WritePacketHead fill the head in place before the data is copied behind it.
 * Received bytes enter through Append, or through Reserve and then Commit, and Next takes packets
 * out between m_readOffset and m_end. A bad head puts the splitter in a failed state that lasts
 * until Clear.
 */
#include "PacketFraming.h"

#include <algorithm>
#include <cstring>

#include "ByteOffsets.h"

namespace {

constexpr std::size_t kSizeOffset = 0;
constexpr std::size_t kVersionOffset = 2;
constexpr std::size_t kReservedOffset = 3;
constexpr std::size_t kMainOffset = 4;
constexpr std::size_t kSubOffset = 6;
static_assert(kSubOffset + 2 == kPacketHeadSize);

bool isHeadValid(const BYTE* head)
{
    // The size counts the head, so 8 is an empty packet; a smaller value would make the
    // subtraction of the head size in Next wrap around.
    const WORD size = ReadU16(head, kSizeOffset);
    return size >= kPacketHeadSize && size <= kPacketMaxSize && head[kVersionOffset] == kFramingVersion
        && head[kReservedOffset] == 0;
}

}

void WritePacketHead(BYTE* out, WORD mainCommand, WORD subCommand, std::size_t size)
{
    // The cast loses nothing while size is at most 16376; 5 data bytes give 13.
    WriteU16(out, kSizeOffset, WORD(kPacketHeadSize + size));
    out[kVersionOffset] = kFramingVersion;
    out[kReservedOffset] = 0;
    WriteU16(out, kMainOffset, mainCommand);
    WriteU16(out, kSubOffset, subCommand);
}

bool AppendPacket(std::vector<BYTE>& out, WORD mainCommand, WORD subCommand, const BYTE* data, std::size_t size)
{
    if (size > kPacketMaxDataSize)
        return false;
    const std::size_t start = out.size();
    out.resize(start + kPacketHeadSize + size);
    WritePacketHead(out.data() + start, mainCommand, subCommand, size);
    if (size > 0)
        std::memcpy(out.data() + start + kPacketHeadSize, data, size);
    return true;
}

BYTE* PacketSplitter::Reserve(std::size_t size)
{
    // Move what waits (at most one partial packet) to the front before
    // growing, so the buffer holds that packet plus the newest bytes.
    if (m_readOffset > 0) {
        // The two ranges may overlap, hence memmove. With offsets 20 and 30, ten bytes move and
        // m_end becomes 10.
        std::memmove(m_buffer.data(), m_buffer.data() + m_readOffset, m_end - m_readOffset);
        m_end -= m_readOffset;
        m_readOffset = 0;
    }
    if (m_buffer.size() < m_end + size)
        m_buffer.resize(m_end + size);
    return m_buffer.data() + m_end;
}

void PacketSplitter::Commit(std::size_t count)
{
    if (!m_failed)
        m_end = std::min(m_end + count, m_buffer.size());
}

void PacketSplitter::Append(const BYTE* data, std::size_t size)
{
    if (m_failed || size == 0)
        return;
    std::memcpy(Reserve(size), data, size);
    Commit(size);
}

PacketSplitter::Result PacketSplitter::Next(ReceivedPacket& packet)
{
    if (m_failed)
        return Result::FramingError;
    if (BufferedBytes() < kPacketHeadSize)
        return Result::NeedMore;
    const BYTE* head = m_buffer.data() + m_readOffset;
    if (!isHeadValid(head)) {
        // Without a valid size the start of the next packet cannot be found, so the buffered bytes
        // are dropped.
        m_failed = true;
        m_readOffset = 0;
        m_end = 0;
        return Result::FramingError;
    }
    const std::size_t size = ReadU16(head, kSizeOffset);
    // Nothing is consumed here; the next call reads the same head again.
    if (BufferedBytes() < size)
        return Result::NeedMore;
    packet.mainCommand = ReadU16(head, kMainOffset);
    packet.subCommand = ReadU16(head, kSubOffset);
    packet.data = head + kPacketHeadSize;
    packet.size = WORD(size - kPacketHeadSize);
    m_readOffset += size;
    return Result::Packet;
}

void PacketSplitter::Clear()
{
    m_readOffset = 0;
    m_end = 0;
    m_failed = false;
}
