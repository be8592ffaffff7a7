// Scene records of the small-nine game as the server writes them, field by
// field at their offsets, for the window and program tests.
#pragma once

#include <array>
#include <cstdint>

#include "FakeHost.h"

namespace smallnine_test {

struct SceneFields {
    std::int64_t applyCondition = 1000000;
    std::int64_t personalLimit = 5000000;
    LONG queueLimit = 5;
    std::int64_t bankerTotal = 120000;
    std::int64_t bankerMoney = 90000000;
    std::array<std::int64_t, 6> chips = {1000, 10000, 100000, 1000000, 5000000, 10000000};
    WORD bankerChair = 4;
    BYTE bankerRounds = 3;
    BYTE queueMode = 0;
    BYTE bankerMayBank = 0;
    BYTE bettingSeconds = 15;
    std::int64_t betCeiling = 5000000;
    BYTE secondsLeft = 8;
};

inline Record SceneRecord(BYTE status, const SceneFields& f)
{
    Record scene(SceneSize(status) == 0 ? 128 : SceneSize(status));
    scene.I64(0, f.applyCondition).I64(16, f.personalLimit).U32(28, DWORD(f.queueLimit)).I64(32, f.bankerTotal);
    scene.I64(40, f.bankerMoney);
    for (std::size_t i = 0; i < f.chips.size(); ++i)
        scene.I64(48 + 8 * i, f.chips[i]);
    scene.U16(96, f.bankerChair).U8(98, f.bankerRounds).U8(99, f.queueMode).U8(100, f.bankerMayBank);
    scene.U8(102, f.bettingSeconds).I64(104, f.betCeiling).U8(120, f.secondsLeft);
    return scene;
}

// The bet notice of the server (sub 101).
inline Record BetNotice(WORD chair, BYTE area, std::int64_t amount)
{
    return std::move(Record(16).U16(0, chair).U8(2, area).I64(8, amount));
}

// A banker queue message (sub 103) naming one applicant.
inline Record QueueNotice(const std::u16string& name, bool joins, std::int64_t money, BYTE myQueue = 0)
{
    Record record(120);
    record.Text(2, name).U8(66, joins ? 1 : 0).U8(67, myQueue).I64(72, money);
    for (std::size_t i = 0; i < 12; ++i)
        record.U16(96 + 2 * i, 0xFFFF);
    return record;
}

} // namespace smallnine_test
