/*
 * Turns a window record into its file bytes and back. The encoder cuts overlong texts to their
 * limits, while the decoder refuses whatever breaks the layout and returns nothing instead of a
 * partly filled record. Both place the title directly after the class name, so its offset depends
 * on the class length.
 */
#include "WindowRecord.h"

#include <algorithm>

#include "ByteOrder.h"


namespace {

void WriteText(std::vector<std::uint8_t>& bytes, std::size_t offset, const std::u16string& text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        WriteU16(bytes.data(), offset + 2 * i, text[i]);
}

std::u16string ReadText(const std::uint8_t* bytes, std::size_t offset, std::size_t length)
{
    std::u16string text(length, u'\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = ReadU16(bytes, offset + 2 * i);
    return text;
}

}

std::vector<std::uint8_t> EncodeWindowRecord(const WindowRecord& record)
{
    // These cut lengths set the buffer size, the length fields and the copying alike, so they
    // always agree. Class "Edit" and title "OK" give 36 + 2 * (4 + 2) = 48 bytes, with the title
    // at offset 44.
    std::size_t classLength = std::min(record.className.size(), WindowRecord::kMaxClassLength);
    std::size_t titleLength = std::min(record.title.size(), WindowRecord::kMaxTitleLength);
    // The zero fill also supplies bytes 34 and 35, which the decoder requires to be zero.
    std::vector<std::uint8_t> bytes(WindowRecord::kHeadSize + 2 * (classLength + titleLength), 0);
    WriteU32(bytes.data(), 0, WindowRecord::kMark);
    WriteU32(bytes.data(), 4, record.handle);
    WriteU32(bytes.data(), 8, record.owner.processId);
    WriteU32(bytes.data(), 12, record.threadId);
    WriteU64(bytes.data(), 16, record.owner.startTime);
    WriteU32(bytes.data(), 24, record.parent);
    bytes[28] = record.visible ? 1 : 0;
    bytes[29] = record.topLevel ? 1 : 0;
    WriteU16(bytes.data(), 30, static_cast<std::uint16_t>(classLength));
    WriteU16(bytes.data(), 32, static_cast<std::uint16_t>(titleLength));
    WriteText(bytes, WindowRecord::kHeadSize, record.className, classLength);
    WriteText(bytes, WindowRecord::kHeadSize + 2 * classLength, record.title, titleLength);
    return bytes;
}

std::optional<WindowRecord> DecodeWindowRecord(std::span<const std::uint8_t> bytes)
{
    // Must come first: the reads at fixed offsets below need the whole head to be there.
    if (bytes.size() < WindowRecord::kHeadSize || bytes.size() > WindowRecord::kMaxSize)
        return std::nullopt;
    const std::uint8_t* data = bytes.data();
    std::size_t classLength = ReadU16(data, 30);
    std::size_t titleLength = ReadU16(data, 32);
    // The size must match both lengths exactly, which keeps ReadText inside the buffer and rejects
    // a cut file or one with extra bytes. Handle 0 is refused because it means no window.
    if (ReadU32(data, 0) != WindowRecord::kMark || data[28] > 1 || data[29] > 1 || ReadU16(data, 34) != 0
        || classLength > WindowRecord::kMaxClassLength || titleLength > WindowRecord::kMaxTitleLength
        || bytes.size() != WindowRecord::kHeadSize + 2 * (classLength + titleLength) || ReadU32(data, 4) == 0)
        return std::nullopt;
    WindowRecord record;
    record.handle = ReadU32(data, 4);
    record.owner.processId = ReadU32(data, 8);
    record.threadId = ReadU32(data, 12);
    record.owner.startTime = ReadU64(data, 16);
    record.parent = ReadU32(data, 24);
    record.visible = data[28] == 1;
    record.topLevel = data[29] == 1;
    record.className = ReadText(data, WindowRecord::kHeadSize, classLength);
    record.title = ReadText(data, WindowRecord::kHeadSize + 2 * classLength, titleLength);
    return record;
}
