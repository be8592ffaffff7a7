// Builds the mahjong server's records byte by byte from the record tables,
// with a filler in every byte the client does not read, so that a reader at
// a wrong offset shows.
#pragma once

#include <cstdint>
#include <vector>

#include "WinTypes.h"

namespace mahjong_test {

// Builds fixed-size byte records for tests: the constructor fills the buffer with one value,
// chained setters overwrite chosen offsets, and the record functions fix which field goes where.
// Multi-byte values go in lowest byte first. Every write is bounds-checked through at(), so an
// offset past the record throws instead of growing it.
constexpr BYTE kFiller = 0xA5;

class RecordBytes {
public:
    explicit RecordBytes(std::size_t size, BYTE filler = kFiller) : m_bytes(size, filler) {}
    RecordBytes& u8(std::size_t at, BYTE value)
    {
        m_bytes.at(at) = value;
        return *this;
    }
    RecordBytes& u16(std::size_t at, WORD value)
    {
        m_bytes.at(at) = BYTE(value);
        m_bytes.at(at + 1) = BYTE(value >> 8);
        return *this;
    }
    RecordBytes& i32(std::size_t at, std::int32_t value)
    {
        // The cast to unsigned comes before the shift, so a negative value keeps its two's
        // complement bytes: -2 gives FE FF FF FF.
        for (std::size_t i = 0; i < 4; ++i)
            m_bytes.at(at + i) = BYTE(std::uint32_t(value) >> (8 * i));
        return *this;
    }
    RecordBytes& i64(std::size_t at, std::int64_t value)
    {
        for (std::size_t i = 0; i < 8; ++i)
            m_bytes.at(at + i) = BYTE(std::uint64_t(value) >> (8 * i));
        return *this;
    }
    RecordBytes& tiles(std::size_t at, const std::vector<BYTE>& list)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            m_bytes.at(at + i) = list[i];
        return *this;
    }
    const std::vector<BYTE>& bytes() const { return m_bytes; }
    const BYTE* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<BYTE> m_bytes;
};

// Records of a round, at their offsets.
inline RecordBytes RoundStartRecord(WORD banker, WORD current, const std::vector<BYTE>& tiles, std::int64_t baseBet,
                                    BYTE stack = 3, BYTE wallChair = 1)
{
    // Tiles take bytes 7 to 20; byte 6 and bytes 21 to 23 keep the filler.
    RecordBytes record(32);
    record.u8(0, stack).u8(1, wallChair).u16(2, banker).u16(4, current).tiles(7, tiles).i64(24, baseBet);
    // With 13 tiles byte 20 would still hold the filler and read as a fourteenth tile, so it is
    // set to 0.
    if (tiles.size() < 14)
        record.u8(7 + 13, 0);
    return record;
}
inline RecordBytes DiscardRecord(WORD chair, BYTE tile) { return RecordBytes(4).u16(0, chair).u8(2, tile); }
inline RecordBytes DrawRecord(BYTE tile, BYTE mask, WORD current)
{
    return RecordBytes(4).u8(0, tile).u8(1, mask).u16(2, current);
}
// Bytes 0 and 1 stay filler.
inline RecordBytes OfferRecord(BYTE mask, BYTE tile) { return RecordBytes(4).u8(2, mask).u8(3, tile); }
inline RecordBytes ResultRecord(WORD actor, WORD provider, BYTE code, BYTE centre)
{
    return RecordBytes(6).u16(0, actor).u16(2, provider).u8(4, code).u8(5, centre);
}

} // namespace mahjong_test
