// The bytes of Companion.DAT: an 8-byte header {u16 version, u16 record
// size, u32 file size} and then the companion records, each 332 bytes in
// the layout of tagCompanionItem, little-endian.
#pragma once

#include <cstddef>
#include <vector>

#include "WinTypes.h"

#include "ICompanionManager.h"

constexpr std::size_t kCompanionRecordSize = 332;
constexpr std::size_t kCompanionHeaderSize = 8;
constexpr WORD kCompanionFileVersion = 0x0100;

namespace CompanionRecordOffset {
constexpr std::size_t GameId = 0;
constexpr std::size_t FaceId = 4;
constexpr std::size_t CompanionType = 8;
constexpr std::size_t Note = 12;
constexpr std::size_t Name = 268;
}
static_assert(CompanionRecordOffset::Name + sizeof(tagCompanionItem::szName) == kCompanionRecordSize);

// Writes the record's 332 bytes.
void WriteCompanionRecord(const tagCompanionItem& item, BYTE* out);

// Reads a stored record of `size` bytes: the first 332 bytes, or all of a
// shorter record with the rest left zero. The note and the name are ended
// with a NUL in their last character.
tagCompanionItem ReadCompanionRecord(const BYTE* data, std::size_t size);

// Ends the note and the name with a NUL in their last character, as the
// store keeps every record.
void TerminateCompanionTexts(tagCompanionItem& item);

enum class CompanionFileVerdict {
    Empty,    // shorter than the header: nothing to read
    Refused,  // a header that does not describe the bytes
    Parsed,
};

struct CompanionFileContents {
    CompanionFileVerdict verdict = CompanionFileVerdict::Empty;
    std::vector<tagCompanionItem> records;  // in file order, duplicates kept
};

// Parses a whole file. The header must have 1 as the byte at offset 1, a
// nonzero record size, and a file size equal to the length, which is 8
// plus a whole number of records.
CompanionFileContents ParseCompanionFile(const BYTE* data, std::size_t size);

// The bytes of a file holding the records, in order.
std::vector<BYTE> BuildCompanionFile(const std::vector<const tagCompanionItem*>& records);
