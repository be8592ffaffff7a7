// One entry of the session's window directory: what other programs may ask
// about a window (owner, parent, class, title, visibility), stored as a
// small little-endian record in a file of its own.
//
// | byte | width | field |
// |---|---|---|
// | 0 | u32 | mark "JVW1" (0x3157564A) |
// | 4 | u32 | window handle |
// | 8 | u32 | owning process id |
// | 12 | u32 | owning thread id |
// | 16 | u64 | owning process start time (/proc/<pid>/stat field 22) |
// | 24 | u32 | parent window handle, 0 for none |
// | 28 | u8 | visible flag, 0 or 1 |
// | 29 | u8 | top-level flag, 0 or 1 |
// | 30 | u16 | class name length in UTF-16 units, at most 256 |
// | 32 | u16 | title length in UTF-16 units, at most 1024 |
// | 34 | u16 | zero |
// | 36 | | class name, then title, UTF-16LE, no terminators |
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ProcessIdentity.h"
#include "WinTypes.h"

// A window handle as it travels between programs: a 32-bit value, 0 for none.
using WindowHandle = DWORD;

struct WindowRecord {
    static constexpr std::size_t kHeadSize = 36;
    static constexpr std::uint32_t kMark = 0x3157564A;
    static constexpr std::size_t kMaxClassLength = 256;
    static constexpr std::size_t kMaxTitleLength = 1024;
    static constexpr std::size_t kMaxSize = kHeadSize + 2 * (kMaxClassLength + kMaxTitleLength);

    WindowHandle handle = 0;
    ProcessIdentity owner;
    std::uint32_t threadId = 0;
    WindowHandle parent = 0;
    bool visible = false;
    bool topLevel = false;
    std::u16string className;
    std::u16string title;

    friend bool operator==(const WindowRecord&, const WindowRecord&) = default;
};
static_assert(WindowRecord::kHeadSize == 36);
static_assert(WindowRecord::kMaxSize == 2596);

// The record's bytes; a class name or title longer than its limit is cut.
std::vector<std::uint8_t> EncodeWindowRecord(const WindowRecord& record);
// The record, or nothing for bytes of the wrong size, mark or flag values.
std::optional<WindowRecord> DecodeWindowRecord(std::span<const std::uint8_t> bytes);
