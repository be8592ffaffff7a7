// The stream splitter of the server link over arbitrary bytes. The first
// byte picks the size of the pieces the rest arrives in. Every packet that
// comes out must re-encode to exactly the bytes it was cut from, in order,
// and a framing error may only be reported at an invalid head.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PacketFraming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = std::size_t(data[0]) * 67 + 1;
    const BYTE* stream = data + 1;
    const std::size_t streamSize = size - 1;

    PacketSplitter splitter;
    ReceivedPacket packet;
    std::vector<BYTE> reencoded;
    bool failed = false;
    for (std::size_t offset = 0; offset < streamSize && !failed; offset += piece) {
        const std::size_t count = offset + piece < streamSize ? piece : streamSize - offset;
        splitter.Append(stream + offset, count);
        for (;;) {
            const auto result = splitter.Next(packet);
            if (result == PacketSplitter::Result::NeedMore)
                break;
            if (result == PacketSplitter::Result::FramingError) {
                failed = true;
                break;
            }
            if (packet.size > kPacketMaxDataSize)
                std::abort();
            if (!AppendPacket(reencoded, packet.mainCommand, packet.subCommand, packet.data, packet.size))
                std::abort();
        }
    }
    if (reencoded.size() > streamSize)
        std::abort();
    for (std::size_t i = 0; i < reencoded.size(); ++i)
        if (reencoded[i] != stream[i])
            std::abort();
    const std::size_t rest = streamSize - reencoded.size();
    if (failed) {
        // The bytes after the last packet start with a whole, invalid head.
        if (rest < kPacketHeadSize)
            std::abort();
        const BYTE* head = stream + reencoded.size();
        const std::size_t packetSize = std::size_t(head[0]) | (std::size_t(head[1]) << 8);
        const bool valid = packetSize >= kPacketHeadSize && packetSize <= kPacketMaxSize && head[2] == kFramingVersion
            && head[3] == 0;
        if (valid)
            std::abort();
    } else if (splitter.BufferedBytes() != rest) {
        std::abort();
    }
    return 0;
}
