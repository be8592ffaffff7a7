// The server records the window and program tests play, byte by byte from
// the record tables, with the filler in every byte the client must not read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "FakeHost.h"

namespace gems_test {

constexpr std::array<std::int64_t, 8> kRoomChips = {10, 100, 500, 1000, 5000, 10000, 50000, 100000};

struct RoundFigures {
    BYTE betSeconds = 20;
    std::int64_t areaLimit = 20000;
    std::array<std::int64_t, 3> tableFigure = {123456, 789, 4321};
    std::array<DWORD, 8> areaNumber = {40, 30, 20, 10, 5, 5, 5, 5};
};

// Bytes 1 to 7 and 96 to 119 are left unwritten and keep the filler. The last area number, k = 7,
// lands at 128 + 28 = 156 and ends the record exactly at byte 159.
inline std::vector<BYTE> BettingOpenBytes(const RoundFigures& f)
{
    RecordBytes r(160);
    r.u8(0, f.betSeconds);
    for (int k = 0; k < 8; ++k)
        r.i64(8 + 8 * k, kRoomChips[k]).u32(128 + 4 * k, f.areaNumber[k]);
    for (int i = 0; i < 3; ++i)
        r.i64(72 + 8 * i, f.tableFigure[i]);
    return r.i64(120, f.areaLimit).bytes();
}

// Holds the betting-open figures at other offsets: the limit directly follows the table figures.
// The zeros from 208 and at 272 are written out because an untouched byte would hold filler, not
// 0.
inline std::vector<BYTE> FreeSceneBytes(const RoundFigures& f)
{
    RecordBytes r(288);
    r.u8(0, f.betSeconds);
    for (int k = 0; k < 8; ++k)
        r.i64(8 + 8 * k, kRoomChips[k]).u32(176 + 4 * k, f.areaNumber[k]).i64(208 + 8 * k, 0);
    for (int i = 0; i < 3; ++i)
        r.i64(72 + 8 * i, f.tableFigure[i]);
    return r.i64(96, f.areaLimit).i64(272, 0).bytes();
}

// The scene of a player who arrives while betting runs, `secondsLeft` of it.
inline std::vector<BYTE> BettingSceneBytes(const RoundFigures& f, BYTE secondsLeft)
{
    RecordBytes r(288);
    // The seconds left at 72 push each later field eight bytes past its free-scene place, so the
    // first table figure moves from 72 to 80. Bytes 73 to 79 stay filler.
    r.u8(0, f.betSeconds).u8(72, secondsLeft);
    for (int k = 0; k < 8; ++k)
        r.i64(8 + 8 * k, kRoomChips[k]).u32(184 + 4 * k, f.areaNumber[k]).i64(216 + 8 * k, 0);
    for (int i = 0; i < 3; ++i)
        r.i64(80 + 8 * i, f.tableFigure[i]);
    return r.i64(104, f.areaLimit).i64(280, 0).bytes();
}

// The total is written as given, not summed from areaBet, so the caller must keep the two
// consistent.
inline std::vector<BYTE> BetNoticeBytes(WORD chair, std::int64_t total, const std::array<std::int64_t, 8>& areaBet)
{
    RecordBytes r(80);
    r.u16(0, chair).i64(8, total);
    for (int k = 0; k < 8; ++k)
        r.i64(16 + 8 * k, areaBet[k]);
    return r.bytes();
}

struct ResultFigures {
    BYTE winArea = 0;
    BYTE lightLamp = 1;
    BYTE ringMode = 0;
    std::vector<std::pair<BYTE, BYTE>> extras; // (lamp, area), at most four
    std::array<BYTE, 3> reelStop = {2, 5, 9};
    WORD winnerChair = kNoWinner;
    static constexpr WORD kNoWinner = 0xFFFF;
};

inline std::vector<BYTE> ResultBytes(const ResultFigures& f)
{
    RecordBytes r(215);
    for (int i = 0; i < 4; ++i)
        r.u8(std::size_t(i), 0).u8(207 + std::size_t(i), 0);
    // A pair is split across two arrays: a first extra of {7, 3} puts area 3 in byte 0 and lamp 7
    // in byte 207. Unused slots keep the zeros written above.
    for (std::size_t i = 0; i < f.extras.size(); ++i)
        r.u8(i, f.extras[i].second).u8(207 + i, f.extras[i].first);
    // One flag byte per chair, 0 to 199; kNoWinner equals none of these, so the default sets no
    // flag.
    for (std::size_t chair = 0; chair < 200; ++chair)
        r.u8(5 + chair, chair == f.winnerChair ? 1 : 0);
    r.u8(4, f.winArea).u8(205, f.lightLamp).u8(206, f.ringMode).u8(211, BYTE(f.extras.size()));
    for (std::size_t i = 0; i < 3; ++i)
        r.u8(212 + i, f.reelStop[i]);
    return r.bytes();
}

inline std::vector<BYTE> RoundEndBytes(std::int64_t result, std::int64_t gameWin)
{
    return RecordBytes(88).i64(8, result).i64(16, gameWin).bytes();
}

} // namespace gems_test
