/*
 * Converts companion records to and from their file bytes, and checks a file's header before any
 * record is read. Fields are placed by explicit offsets, so the format does not depend on how the
 * compiler lays out the struct. Parsing steps by the record size the file states, while building
 * uses the current size.
 */
#include "CompanionRecord.h"

#include <cstring>

#include "ByteOrder.h"

namespace {

// Character i goes to offset + 2 * i, so the note covers bytes 12 to 267 and the name 268 to 331.
void writeText(BYTE* out, std::size_t offset, const WCHAR* text, std::size_t characters)
{
    for (std::size_t i = 0; i < characters; ++i)
        WriteU16(out, offset + 2 * i, static_cast<WORD>(text[i]));
}

void readText(const BYTE* in, std::size_t offset, WCHAR* text, std::size_t characters)
{
    for (std::size_t i = 0; i < characters; ++i)
        text[i] = static_cast<WCHAR>(ReadU16(in, offset + 2 * i));
}

}

void WriteCompanionRecord(const tagCompanionItem& item, BYTE* out)
{
    WriteU32(out, CompanionRecordOffset::GameId, item.dwGameID);
    WriteU32(out, CompanionRecordOffset::FaceId, item.dwFaceID);
    WriteU32(out, CompanionRecordOffset::CompanionType, item.dwCompanionType);
    writeText(out, CompanionRecordOffset::Note, item.szNote, CountArray(item.szNote));
    writeText(out, CompanionRecordOffset::Name, item.szName, CountArray(item.szName));
}

tagCompanionItem ReadCompanionRecord(const BYTE* data, std::size_t size)
{
    // A short record fills the front of a zeroed full-size one, which may
    // cut a character in half; the bytes land where they were written.
    BYTE full[kCompanionRecordSize] = {};
    // A 301-byte record ends 33 bytes into the name: 16 whole characters and the low byte of the
    // next.
    std::memcpy(full, data, size < kCompanionRecordSize ? size : kCompanionRecordSize);

    tagCompanionItem item{};
    item.dwGameID = ReadU32(full, CompanionRecordOffset::GameId);
    item.dwFaceID = ReadU32(full, CompanionRecordOffset::FaceId);
    item.dwCompanionType = ReadU32(full, CompanionRecordOffset::CompanionType);
    readText(full, CompanionRecordOffset::Note, item.szNote, CountArray(item.szNote));
    readText(full, CompanionRecordOffset::Name, item.szName, CountArray(item.szName));
    TerminateCompanionTexts(item);
    return item;
}

void TerminateCompanionTexts(tagCompanionItem& item)
{
    item.szNote[CountArray(item.szNote) - 1] = 0;
    item.szName[CountArray(item.szName) - 1] = 0;
}

CompanionFileContents ParseCompanionFile(const BYTE* data, std::size_t size)
{
    CompanionFileContents contents;
    if (size < kCompanionHeaderSize)
        return contents;

    // Set early so that each failed check below returns Refused; Parsed is set only once every
    // record is read.
    contents.verdict = CompanionFileVerdict::Refused;
    // Only the high byte of the version word names the format.
    if (data[1] != 1)
        return contents;
    const std::size_t recordSize = ReadU16(data, 2);
    const DWORD fileSize = ReadU32(data, 4);
    // The zero test must come before the remainder, which would otherwise divide by zero. A
    // 672-byte file with record size 332 passes: 664 bytes remain, giving 2 records.
    if (recordSize == 0 || fileSize != size || (size - kCompanionHeaderSize) % recordSize != 0)
        return contents;

    const std::size_t count = (size - kCompanionHeaderSize) / recordSize;
    contents.records.reserve(count);
    // Stepping by the file's own record size skips the extra tail of longer records.
    for (std::size_t i = 0; i < count; ++i)
        contents.records.push_back(ReadCompanionRecord(data + kCompanionHeaderSize + i * recordSize, recordSize));
    contents.verdict = CompanionFileVerdict::Parsed;
    return contents;
}

std::vector<BYTE> BuildCompanionFile(const std::vector<const tagCompanionItem*>& records)
{
    // The caller must keep the total within 32 bits, as the size field is cast. The version 0x0100
    // is stored as 00 01, which puts the 1 in the byte the parser tests.
    std::vector<BYTE> bytes(kCompanionHeaderSize + kCompanionRecordSize * records.size());
    WriteU16(bytes.data(), 0, kCompanionFileVersion);
    WriteU16(bytes.data(), 2, static_cast<WORD>(kCompanionRecordSize));
    WriteU32(bytes.data(), 4, static_cast<DWORD>(bytes.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        WriteCompanionRecord(*records[i], bytes.data() + kCompanionHeaderSize + i * kCompanionRecordSize);
    return bytes;
}
