// The version block of a program or library file: its file and product
// versions (four 16-bit parts each: major, minor, build, revision) and
// named texts such as the internal, file and product names.
//
// Bytes, little-endian:
//   0  u16[4]  file version, major first
//   8  u16[4]  product version, major first
//   16 u16     text count k (at most 64)
//   18         k texts: u16 name length, u16 value length (UTF-16 units,
//              at most 1024 each), then name and value in UTF-16LE
// Nothing may follow the last text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "WinTypes.h"

struct VersionBlock {
    std::array<WORD, 4> fileVersion{};
    std::array<WORD, 4> productVersion{};
    std::vector<std::pair<std::u16string, std::u16string>> texts;

    // The file version as the two words of the platform's version query.
    DWORD FileVersionHigh() const { return DWORD(fileVersion[0]) << 16 | fileVersion[1]; }
    DWORD FileVersionLow() const { return DWORD(fileVersion[2]) << 16 | fileVersion[3]; }
    // The value of a named text (names match without regard to case).
    std::optional<std::u16string> Text(std::u16string_view name) const;
};

constexpr size_t kVersionFixedSize = 18;
constexpr size_t kMaxVersionTexts = 64;
constexpr size_t kMaxVersionTextLength = 1024;

// Nothing when there are too many texts or one is too long.
std::optional<std::vector<BYTE>> PackVersionBlock(const VersionBlock& block);
std::optional<VersionBlock> ParseVersionBlock(const BYTE* data, size_t size);

// "a.b.c.d" with each part 0 to 65535; fewer parts leave the rest 0.
std::optional<std::array<WORD, 4>> ParseVersionText(std::string_view text);
