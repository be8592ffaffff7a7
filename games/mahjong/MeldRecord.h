// The laid-meld record as it lies in the play scene record: 6 bytes at
// explicit offsets (kind, centre tile, exposed flag, reserved, providing
// chair as a little-endian 16-bit number).
#pragma once

#include <cstddef>
#include <cstdint>

#include "TileTypes.h"

namespace mahjong {

inline constexpr std::size_t kMeldRecordSize = 6;

// Reads one record; an empty slot (kind 0) reads as an empty meld. A record
// that is short, names no meld the game can lay (kind, centre, flag) or a
// chair that is not at the table is refused and the meld is left unchanged.
bool ReadMeldRecord(const std::uint8_t* data, std::size_t size, tagMeldRecord& meld);
void WriteMeldRecord(const tagMeldRecord& meld, std::uint8_t* data);

} // namespace mahjong
