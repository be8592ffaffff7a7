// The framing of the server link: every message travels as one packet of
//   offset 0  u16  packet size, 8 + data size (8 to 16384), little-endian
//   offset 2  u8   framing version, 1
//   offset 3  u8   0
//   offset 4  u16  main command
//   offset 6  u16  sub command
//   offset 8       the data
// PacketSplitter cuts a received byte stream back into packets.
#pragma once

#include <cstddef>
#include <vector>

#include "WinTypes.h"

constexpr std::size_t kPacketHeadSize = 8;
constexpr std::size_t kPacketMaxSize = 16384;
constexpr std::size_t kPacketMaxDataSize = kPacketMaxSize - kPacketHeadSize;
constexpr BYTE kFramingVersion = 1;
static_assert(kPacketMaxDataSize == 16376);

// Writes the head of the packet of a message of `size` data bytes at out,
// which has room for kPacketHeadSize bytes; the data must fit in one packet.
// The data follows the head on the wire.
void WritePacketHead(BYTE* out, WORD mainCommand, WORD subCommand, std::size_t size);
// Appends the packet of one message to out; false, and out untouched, when
// the data does not fit in one packet.
bool AppendPacket(std::vector<BYTE>& out, WORD mainCommand, WORD subCommand, const BYTE* data, std::size_t size);

struct ReceivedPacket {
    WORD mainCommand = 0;
    WORD subCommand = 0;
    // The data where it lies in the splitter's buffer, so a message is
    // never copied on its way to the sink. It stays readable until the
    // splitter next takes bytes in (Append, Reserve); Clear leaves the
    // bytes where they are.
    const BYTE* data = nullptr;
    WORD size = 0;
};

class PacketSplitter {
public:
    enum class Result {
        Packet,       // one packet was taken out
        NeedMore,     // no whole packet is buffered yet
        FramingError, // the next packet's head is invalid; the stream is dead
    };

    // Bytes received, in order. Ignored once a framing error was found.
    void Append(const BYTE* data, std::size_t size);
    // Room for `size` more bytes behind the buffered ones, for a read
    // straight into the buffer; Commit then says how many arrived.
    BYTE* Reserve(std::size_t size);
    void Commit(std::size_t count);
    // Takes out the next whole packet. Packets ahead of a bad head are
    // still returned one by one before FramingError is.
    Result Next(ReceivedPacket& packet);
    // Forgets everything buffered and any framing error.
    void Clear();

    std::size_t BufferedBytes() const { return m_end - m_readOffset; }

private:
    // The buffer only grows: bytes between m_readOffset and m_end wait to
    // be taken out, and a packet handed out stays where it is.
    std::vector<BYTE> m_buffer;
    std::size_t m_readOffset = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
};
