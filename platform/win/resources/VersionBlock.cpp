/*
 * Converts a version block to bytes and back, and reads dotted version numbers. Packer and parser
 * share one layout, a fixed part of 18 bytes and then the texts with their lengths in front, and
 * apply the same limits. The parser moves a single position through the input and checks the bytes
 * left before it reads each text.
 */
#include "VersionBlock.h"

#include "ByteOrder.h"
#include "CString.h"

static_assert(kVersionFixedSize == 8 + 8 + 2);

std::optional<std::u16string> VersionBlock::Text(std::u16string_view name) const
{
    // The first match wins, so a later text of the same name is not reached.
    for (const auto& [key, value] : texts) {
        if (WideCompareNoCase(key, name) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<std::vector<BYTE>> PackVersionBlock(const VersionBlock& block)
{
    if (block.texts.size() > kMaxVersionTexts)
        return std::nullopt;
    std::vector<BYTE> out;
    for (WORD part : block.fileVersion)
        AppendU16(out, part);
    for (WORD part : block.productVersion)
        AppendU16(out, part);
    AppendU16(out, static_cast<WORD>(block.texts.size()));
    for (const auto& [name, value] : block.texts) {
        if (name.size() > kMaxVersionTextLength || value.size() > kMaxVersionTextLength)
            return std::nullopt;
        AppendU16(out, static_cast<WORD>(name.size()));
        AppendU16(out, static_cast<WORD>(value.size()));
        for (char16_t unit : name)
            AppendU16(out, unit);
        for (char16_t unit : value)
            AppendU16(out, unit);
    }
    return out;
}

std::optional<VersionBlock> ParseVersionBlock(const BYTE* data, size_t size)
{
    if (!data || size < kVersionFixedSize)
        return std::nullopt;
    VersionBlock block;
    for (size_t i = 0; i < 4; ++i) {
        block.fileVersion[i] = ReadU16(data, 2 * i);
        block.productVersion[i] = ReadU16(data, 8 + 2 * i);
    }
    size_t count = ReadU16(data, 16);
    if (count > kMaxVersionTexts)
        return std::nullopt;
    size_t at = kVersionFixedSize;
    // Moves the shared position past the text it reads and checks no bounds; the caller must have
    // made sure that the length fits.
    auto readText = [&](size_t length) {
        std::u16string text;
        for (size_t k = 0; k < length; ++k)
            text += static_cast<char16_t>(ReadU16(data, at + 2 * k));
        at += 2 * length;
        return text;
    };
    for (size_t i = 0; i < count; ++i) {
        // The position never passes the size, so this subtraction cannot wrap.
        if (size - at < 4)
            return std::nullopt;
        size_t nameLength = ReadU16(data, at);
        size_t valueLength = ReadU16(data, at + 2);
        at += 4;
        // Lengths count units of two bytes: a name of 3 and a value of 5 need 16 bytes.
        if (nameLength > kMaxVersionTextLength || valueLength > kMaxVersionTextLength
            || size - at < 2 * (nameLength + valueLength))
            return std::nullopt;
        // Kept as two statements because each read moves the position and the name comes first.
        std::u16string name = readText(nameLength);
        std::u16string value = readText(valueLength);
        block.texts.emplace_back(std::move(name), std::move(value));
    }
    if (at != size)
        return std::nullopt;
    return block;
}

std::optional<std::array<WORD, 4>> ParseVersionText(std::string_view text)
{
    std::array<WORD, 4> parts{};
    size_t index = 0;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Five digits at most keep the value below 100000, so it cannot overflow. The empty test
        // refuses "1..2" and "1.", the index test a fifth part; "1.2" gives 1, 2, 0, 0.
        if (part.empty() || part.size() > 5 || index == 4)
            return std::nullopt;
        unsigned value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + unsigned(c - '0');
        }
        if (value > 0xFFFF)
            return std::nullopt;
        parts[index++] = static_cast<WORD>(value);
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}
