// Builds the bull-hand server's records byte by byte from the record tables,
// with a filler in every byte the client does not read, so that a reader at
// a wrong offset shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace bullhand_test {

constexpr BYTE kFiller = 0xA5;

class RecordBytes {
public:
    explicit RecordBytes(std::size_t size) : m_bytes(size, kFiller) {}

    RecordBytes& u8(std::size_t at, BYTE value)
    {
        m_bytes.at(at) = value;
        return *this;
    }
    RecordBytes& u16(std::size_t at, WORD value)
    {
        for (std::size_t i = 0; i < 2; ++i)
            m_bytes.at(at + i) = BYTE(value >> (8 * i));
        return *this;
    }
    RecordBytes& u32(std::size_t at, DWORD value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            m_bytes.at(at + i) = BYTE(value >> (8 * i));
        return *this;
    }
    RecordBytes& i64(std::size_t at, std::int64_t value)
    {
        for (std::size_t i = 0; i < 8; ++i)
            m_bytes.at(at + i) = BYTE(static_cast<std::uint64_t>(value) >> (8 * i));
        return *this;
    }
    // A UTF-16 text in a field of `characters` units, zero-filled behind it.
    RecordBytes& text(std::size_t at, const std::u16string& value, std::size_t characters)
    {
        for (std::size_t i = 0; i < characters; ++i)
            u16(at + 2 * i, i < value.size() ? value[i] : 0);
        return *this;
    }
    const std::vector<BYTE>& bytes() const { return m_bytes; }
    const BYTE* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<BYTE> m_bytes;
};

// The scene head of every status: apply condition, personal limit, banker
// games, eight chips, queue limit, banker treasure, chair, rounds, queue
// mode, banker may bank, money scale, bet ceiling, seconds left.
struct SceneFields {
    std::int64_t applyCondition = 1000;
    std::int64_t betLimit = 500000;
    DWORD bankerGames = 10;
    std::int64_t chips[8] = {100, 1000, 10000, 100000, 500000, 1000000, 5000000, 10000000};
    LONG queueLimit = 0;
    std::int64_t bankerTreasure = 900000;
    WORD bankerChair = 0xFFFF;
    BYTE bankerRounds = 0;
    BYTE queueMode = 0;
    BYTE bankerMayBank = 0;
    BYTE moneyScale = 0;
    std::int64_t betCeiling = 0;
    BYTE secondsLeft = 9;
    std::int64_t myBets[6] = {};
    std::int64_t allBets[6] = {};
    std::int64_t myScore = 0;
    std::int64_t bankerScore = 0;
};

inline RecordBytes SceneRecord(std::size_t size, const SceneFields& f)
{
    RecordBytes r(size);
    r.i64(0, f.applyCondition).i64(16, f.betLimit).u32(24, f.bankerGames);
    for (std::size_t i = 0; i < 8; ++i)
        r.i64(32 + 8 * i, f.chips[i]);
    r.u32(96, static_cast<DWORD>(f.queueLimit)).i64(104, f.bankerTreasure).u16(120, f.bankerChair);
    r.u8(122, f.bankerRounds).u8(123, f.queueMode).u8(124, f.bankerMayBank).u8(125, f.moneyScale);
    r.i64(128, f.betCeiling).u8(136, f.secondsLeft);
    if (size >= 240)
        for (std::size_t i = 0; i < 6; ++i)
            r.i64(144 + 8 * i, f.myBets[i]).i64(192 + 8 * i, f.allBets[i]);
    if (size >= 288)
        r.i64(272, f.myScore).i64(280, f.bankerScore);
    return r;
}

} // namespace bullhand_test
