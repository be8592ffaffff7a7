// The stud server's records written from the record tables, with distinct
// values in every field the client reads and a filler in every byte it does
// not. Tests patch single fields with put() for their variants.
#pragma once

#include "StudBytes.h"

namespace studbytes {

// Sub 100, 56 bytes.
inline Bytes roundStart()
{
    Bytes b = filled(56);
    const BYTE first[4] = {0x01, 0x12, 0x2D, 0x3A};
    const BYTE second[4] = {0x05, 0x16, 0x27, 0x38};
    for (int c = 0; c < 4; ++c) {
        put(b, 0 + c, first[c], 1);
        put(b, 32 + c, second[c], 1);
    }
    put(b, 4, 1, 2);          // current chair
    put(b, 8, 4000, 8);       // max score
    put(b, 16, 30, 8);        // follow amount
    put(b, 24, 25, 8);        // cell score
    put(b, 40, 2000, 8);      // turn maximum
    put(b, 48, 0, 1);         // show-all flag
    return b;
}

// Sub 101, 40 bytes.
inline Bytes betNotice(WORD chair = 1, WORD next = 2, std::int64_t roundBet = 120, std::int64_t follow = 120)
{
    Bytes b = filled(40);
    put(b, 0, chair, 2);
    put(b, 2, next, 2);
    put(b, 8, static_cast<std::uint64_t>(roundBet), 8);
    put(b, 24, static_cast<std::uint64_t>(follow), 8);
    return b;
}

// Sub 102, 16 bytes.
inline Bytes foldNotice(WORD chair = 3, std::int64_t maxScore = 4000)
{
    Bytes b = filled(16);
    put(b, 0, chair, 2);
    put(b, 8, static_cast<std::uint64_t>(maxScore), 8);
    return b;
}

// Sub 103, 32 bytes: chair c gets cards 0x1c and 0x2c (colour 1 and 2, value c+1).
inline Bytes dealNotice(BYTE cardsPerChair = 1, WORD firstChair = 2, WORD current = 3, std::int64_t maxScore = 3500)
{
    Bytes b = filled(32);
    put(b, 0, static_cast<std::uint64_t>(maxScore), 8);
    put(b, 8, current, 2);
    put(b, 10, firstChair, 2);
    put(b, 12, cardsPerChair, 1);
    for (int c = 0; c < 4; ++c) {
        put(b, 13 + 2 * c, 0x10 + c + 1, 1);
        put(b, 13 + 2 * c + 1, 0x20 + c + 1, 1);
    }
    return b;
}

// Subs 104 and 105, 48 bytes.
inline Bytes roundEnd(std::int64_t c0 = -200, std::int64_t c1 = 500, std::int64_t c2 = -300, std::int64_t c3 = 0)
{
    Bytes b = filled(48);
    put(b, 0, 15, 8);  // tax
    const std::int64_t changes[4] = {c0, c1, c2, c3};
    const BYTE first[4] = {0x01, 0x12, 0x2D, 0x00};
    for (int c = 0; c < 4; ++c) {
        put(b, 8 + 8 * c, static_cast<std::uint64_t>(changes[c]), 8);
        put(b, 40 + c, first[c], 1);
    }
    return b;
}

// Sub 107, 4 bytes.
inline Bytes lockState(bool locked)
{
    Bytes b = filled(4);
    put(b, 1, locked ? 1 : 0, 1);
    return b;
}

// Scene status 0, 16 bytes.
inline Bytes freeScene(std::int64_t cell = 50, BYTE decimal = 0, BYTE locked = 0)
{
    Bytes b = filled(16);
    put(b, 0, static_cast<std::uint64_t>(cell), 8);
    put(b, 8, decimal, 1);
    put(b, 9, locked, 1);
    return b;
}

// Scene status 100, 136 bytes: chairs 0 to 2 play, chair c holds c+2 cards
// of colour c; the own chair 2 is the current one.
inline Bytes playScene(WORD current = 2)
{
    Bytes b = filled(136);
    put(b, 0, 0, 1);           // decimal mode
    put(b, 2, current, 2);
    for (int c = 0; c < 4; ++c) {
        put(b, 4 + c, c < 3 ? 1 : 0, 1);
        put(b, 8 + c, c + 2 > 5 ? 5 : c + 2, 1);
        for (int k = 0; k < 5; ++k)
            put(b, 12 + 5 * c + k, (c << 4) + k + 1, 1);
        put(b, 56 + 16 * c, 10 * (c + 1), 8);      // round bet
        put(b, 56 + 16 * c + 8, 100 * (c + 1), 8); // earlier total
    }
    put(b, 32, 25, 8);    // cell
    put(b, 40, 4000, 8);  // max
    put(b, 48, 40, 8);    // follow
    put(b, 120, 2000, 8); // turn maximum
    put(b, 128, 0, 1);    // show hand declared
    return b;
}

} // namespace studbytes
