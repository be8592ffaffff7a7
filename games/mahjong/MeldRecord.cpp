/*
 * Converts a laid meld between its six record bytes and tagMeldRecord, checking it on the way in
 * but not on the way out.
 */
#include "MeldRecord.h"

#include "ByteOrder.h"
#include "GameLogic.h"

namespace mahjong {

namespace {
constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kCentreOffset = 1;
constexpr std::size_t kExposedOffset = 2;
constexpr std::size_t kReservedOffset = 3;
constexpr std::size_t kProviderOffset = 4;
static_assert(kProviderOffset + 2 == kMeldRecordSize);
} // namespace

bool ReadMeldRecord(const std::uint8_t* data, std::size_t size, tagMeldRecord& meld)
{
    if (data == nullptr || size < kMeldRecordSize)
        return false;
    // Filled apart from the caller's meld, so that a refusal leaves the latter untouched.
    tagMeldRecord read;
    read.kind = ReadU8(data, kKindOffset);
    read.centre = ReadU8(data, kCentreOffset);
    read.exposed = ReadU8(data, kExposedOffset);
    read.reserved = ReadU8(data, kReservedOffset);
    read.provider = ReadU16(data, kProviderOffset);
    if (read.kind != 0 && !CGameLogic().IsValidMeld(read))
        return false;
    // With kind 0 the other five bytes are dropped, whatever they hold.
    meld = read.kind == 0 ? tagMeldRecord {} : read;
    return true;
}

void WriteMeldRecord(const tagMeldRecord& meld, std::uint8_t* data)
{
    // The caller must provide room for kMeldRecordSize bytes, since no length is passed in to
    // check.
    WriteU8(data, kKindOffset, meld.kind);
    WriteU8(data, kCentreOffset, meld.centre);
    WriteU8(data, kExposedOffset, meld.exposed);
    WriteU8(data, kReservedOffset, meld.reserved);
    WriteU16(data, kProviderOffset, meld.provider);
}

} // namespace mahjong
