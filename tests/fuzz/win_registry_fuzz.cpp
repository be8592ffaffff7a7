// The registry file parser on any bytes: it either refuses them or accepts
// a tree that writes back to a file that parses to the same tree. Each
// input is tried as it is and with its header's size and checksum made to
// fit, so that the fuzzer reaches the body's parser.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RegistryFile.h"

namespace {

uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

void checkRoundTrip(const uint8_t* data, size_t size)
{
    RegistryKey root;
    if (!ParseRegistryFile(data, size, root))
        return;
    std::vector<BYTE> written = SerializeRegistryFile(root);
    RegistryKey again;
    if (!ParseRegistryFile(written.data(), written.size(), again) || SerializeRegistryFile(again) != written)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkRoundTrip(data, size);
    if (size < kRegistryHeaderSize)
        return 0;
    std::vector<uint8_t> sealed(data, data + size);
    uint32_t bodySize = static_cast<uint32_t>(size - kRegistryHeaderSize);
    uint32_t crc = crc32(sealed.data() + kRegistryHeaderSize, bodySize);
    for (int i = 0; i < 4; ++i) {
        sealed[8 + i] = uint8_t(bodySize >> (8 * i));
        sealed[12 + i] = uint8_t(crc >> (8 * i));
    }
    checkRoundTrip(sealed.data(), sealed.size());
    return 0;
}
