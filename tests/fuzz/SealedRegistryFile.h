// The registry file fuzz targets' way past the header's checks: the input
// with its header's body size and checksum made to fit, so that the body's
// parser is reached. The checksum is computed here, apart from the code
// under test, so that a wrong one there shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RegistryFile.h"

inline uint32_t RegistryCrc32(const uint8_t* data, std::size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// The bytes with their header sealed; shorter than a header, as they are.
inline std::vector<uint8_t> Sealed(std::vector<uint8_t> bytes)
{
    if (bytes.size() < kRegistryHeaderSize)
        return bytes;
    const uint32_t bodySize = uint32_t(bytes.size() - kRegistryHeaderSize);
    const uint32_t crc = RegistryCrc32(bytes.data() + kRegistryHeaderSize, bodySize);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[8 + i] = uint8_t(bodySize >> (8 * i));
        bytes[12 + i] = uint8_t(crc >> (8 * i));
    }
    return bytes;
}
