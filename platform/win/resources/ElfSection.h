// Reads one named section of a 64-bit little-endian ELF file (a program or
// loadable library of this system) through the section header table, with
// every offset and size checked against the file before it is read. A
// truncated, foreign or hostile file gives nothing, never a crash or a huge
// allocation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

// Where the bytes come from: a whole file or, in tests, a buffer.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads exactly `size` bytes at `offset`; false when it cannot.
    virtual bool Read(uint64_t offset, size_t size, BYTE* out) const = 0;
};

class MemoryByteSource : public ByteSource {
public:
    MemoryByteSource(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    uint64_t Size() const override { return m_size; }
    bool Read(uint64_t offset, size_t size, BYTE* out) const override;

private:
    const BYTE* m_data;
    size_t m_size;
};

// A file opened for reading; closed with the object.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(const std::string& nativePath);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    uint64_t Size() const override { return m_size; }
    bool Read(uint64_t offset, size_t size, BYTE* out) const override;

private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

// Sections larger than this are refused (the suite's pictures are small).
constexpr uint64_t kMaxSectionSize = 64ull << 20;

// The bytes of the first section called `name` that has contents in the
// file; nothing when the file is not such an ELF file or has no such section.
std::optional<std::vector<BYTE>> ReadElfSection(const ByteSource& source, std::string_view name);
