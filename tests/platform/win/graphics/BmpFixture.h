// Writes bitmap files byte by byte from the format's offset tables (file
// head, information header, masks, colour table, rows), so the reader is
// tested against the format and not against itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "WinTypes.h"

struct BmpFixture {
    int width = 0;
    int height = 0;  // negative: top row stored first
    int bitCount = 8;
    DWORD compression = 0;
    DWORD headerSize = 40;
    DWORD coloursUsed = 0;
    DWORD imageSize = 0;
    std::vector<DWORD> palette;  // 0x00RRGGBB, written blue, green, red, 0
    std::vector<DWORD> masks;    // written after a 40-byte header, inside a larger one
    std::vector<BYTE> pixels;    // rows as stored
    bool fileHead = true;

    // Packs value(x, y) into rows of bitCount bits, each row padded to
    // 4 bytes, in stored order (bottom row first unless top-down).
    void packRows(const std::function<DWORD(int x, int y)>& value)
    {
        int rows = height < 0 ? -height : height;
        std::size_t stride = ((std::size_t(width) * bitCount + 31) / 32) * 4;
        pixels.assign(stride * rows, 0);
        for (int stored = 0; stored < rows; ++stored) {
            int y = height < 0 ? stored : rows - 1 - stored;
            BYTE* row = pixels.data() + stored * stride;
            for (int x = 0; x < width; ++x) {
                DWORD v = value(x, y);
                std::size_t bit = std::size_t(x) * bitCount;
                if (bitCount < 8)
                    row[bit / 8] |= BYTE(v << (8 - bitCount - bit % 8));
                else
                    for (int i = 0; i < bitCount / 8; ++i)
                        row[bit / 8 + i] = BYTE(v >> (8 * i));
            }
        }
    }

    std::vector<BYTE> bytes() const
    {
        std::vector<BYTE> out;
        auto u16 = [&](DWORD v) { out.push_back(BYTE(v)); out.push_back(BYTE(v >> 8)); };
        auto u32 = [&](DWORD v) { u16(v & 0xFFFF); u16(v >> 16); };
        std::size_t masksOutside = headerSize == 40 ? masks.size() * 4 : 0;
        std::size_t entry = headerSize == 12 ? 3 : 4;
        DWORD pixelsAt = DWORD(14 + headerSize + masksOutside + palette.size() * entry);
        if (fileHead) {
            out.push_back('B');
            out.push_back('M');
            u32(DWORD(pixelsAt + pixels.size()));
            u32(0);
            u32(pixelsAt);
        }
        std::size_t headerAt = out.size();
        u32(headerSize);
        if (headerSize == 12) {
            u16(DWORD(width));
            u16(DWORD(height));
            u16(1);
            u16(DWORD(bitCount));
        } else {
            u32(DWORD(width));
            u32(DWORD(height));
            u16(1);
            u16(DWORD(bitCount));
            u32(compression);
            u32(imageSize);
            u32(2835);
            u32(2835);
            u32(coloursUsed);
            u32(0);
            if (headerSize > 40) {
                for (std::size_t i = 0; i < 4; ++i)
                    u32(i < masks.size() ? masks[i] : 0);
                out.resize(headerAt + headerSize, 0);
            } else {
                for (DWORD mask : masks)
                    u32(mask);
            }
        }
        for (DWORD colour : palette) {
            out.push_back(BYTE(colour));
            out.push_back(BYTE(colour >> 8));
            out.push_back(BYTE(colour >> 16));
            if (entry == 4)
                out.push_back(0);
        }
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

// Offsets in a file with the 14-byte head and a 40-byte header.
constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kHeaderSizeAt = 14;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
constexpr std::size_t kBitCountAt = 28;
constexpr std::size_t kCompressionAt = 30;
constexpr std::size_t kImageSizeAt = 34;
constexpr std::size_t kColoursUsedAt = 46;
constexpr std::size_t kFirstMaskAt = 54;

inline void Put32(std::vector<BYTE>& bytes, std::size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(value >> (8 * i));
}
