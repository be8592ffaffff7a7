// The machine serial's assembly over arbitrary disk answers: the input is a
// flag byte (bit 0: the processor answered), a 4-byte feature word, an
// adapter count and addresses (a length byte before each), then identify
// blocks of 512 bytes; a short last block is padded with zeros. The serial
// must stay at most 127 characters, start with 8 hex digits and hold no
// blank or zero byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MachineSerial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MachineSerialSources sources;
    size_t at = 0;
    if (size >= 5) {
        if (data[0] & 1) {
            ProcessorIdentity processor;
            processor.featureWord = DWORD(data[1]) | DWORD(data[2]) << 8 | DWORD(data[3]) << 16 | DWORD(data[4]) << 24;
            sources.processor = processor;
        }
        at = 5;
    }
    if (at < size) {
        const unsigned adapters = data[at++];
        for (unsigned i = 0; i < adapters && at < size; ++i) {
            const size_t asked = data[at++];
            const size_t length = std::min(asked, size - at);
            sources.adapterAddresses.emplace_back(data + at, data + at + length);
            at += length;
        }
    }
    while (at < size) {
        IdentifyBlock block{};
        const size_t length = std::min(block.size(), size - at);
        std::memcpy(block.data(), data + at, length);
        sources.identifyBlocks.push_back(block);
        at += length;
    }

    const std::string serial = AssembleMachineSerial(sources);
    if (serial.size() < 8 || serial.size() > kMachineSerialSize - 1)
        std::abort();
    for (size_t i = 0; i < 8; ++i)
        if (!std::strchr("0123456789ABCDEF", serial[i]) || serial[i] == 0)
            std::abort();
    for (size_t i = 8; i < serial.size(); ++i)
        if (serial[i] == ' ' || serial[i] == 0)
            std::abort();
    return 0;
}
