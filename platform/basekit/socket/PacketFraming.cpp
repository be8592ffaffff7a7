#include "PacketFraming.h"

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
    const WORD size = ReadU16(head, kSizeOffset);
    return size >= kPacketHeadSize && size <= kPacketMaxSize && head[kVersionOffset] == kFramingVersion
        && head[kReservedOffset] == 0;
}

}

bool AppendPacket(std::vector<BYTE>& out, WORD mainCommand, WORD subCommand, const BYTE* data, std::size_t size)
{
    if (size > kPacketMaxDataSize)
        return false;
    const std::size_t start = out.size();
    out.resize(start + kPacketHeadSize + size);
    BYTE* packet = out.data() + start;
    WriteU16(packet, kSizeOffset, WORD(kPacketHeadSize + size));
    packet[kVersionOffset] = kFramingVersion;
    packet[kReservedOffset] = 0;
    WriteU16(packet, kMainOffset, mainCommand);
    WriteU16(packet, kSubOffset, subCommand);
    if (size > 0)
        std::memcpy(packet + kPacketHeadSize, data, size);
    return true;
}

void PacketSplitter::Append(const BYTE* data, std::size_t size)
{
    if (m_failed || size == 0)
        return;
    // Drop what was already taken out before growing, so the buffer holds
    // at most one partial packet plus the newest bytes.
    if (m_readOffset > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(m_readOffset));
        m_readOffset = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

PacketSplitter::Result PacketSplitter::Next(ReceivedPacket& packet)
{
    if (m_failed)
        return Result::FramingError;
    if (BufferedBytes() < kPacketHeadSize)
        return Result::NeedMore;
    const BYTE* head = m_buffer.data() + m_readOffset;
    if (!isHeadValid(head)) {
        m_failed = true;
        m_buffer.clear();
        m_readOffset = 0;
        return Result::FramingError;
    }
    const std::size_t size = ReadU16(head, kSizeOffset);
    if (BufferedBytes() < size)
        return Result::NeedMore;
    packet.mainCommand = ReadU16(head, kMainOffset);
    packet.subCommand = ReadU16(head, kSubOffset);
    packet.data.assign(head + kPacketHeadSize, head + size);
    m_readOffset += size;
    if (m_readOffset == m_buffer.size()) {
        m_buffer.clear();
        m_readOffset = 0;
    }
    return Result::Packet;
}

void PacketSplitter::Clear()
{
    m_buffer.clear();
    m_readOffset = 0;
    m_failed = false;
}
