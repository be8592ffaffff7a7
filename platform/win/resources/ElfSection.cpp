/*
 * Finds a section of an ELF file by name and copies out its bytes. ReadElfSection() checks the
 * file header, loads the section header table, loads the name table that one of its entries
 * describes, then walks the entries to the first match. Bytes come through a ByteSource, backed by
 * memory or by an open file. Offsets and sizes come from the file itself, so readRange() checks
 * them against a limit and the file's size before it allocates.
 */
#include "ElfSection.h"

#include <cerrno>
#include <cstring>

#include "ByteOrder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ELF64 file header fields used here.
constexpr size_t kElfHeaderSize = 64;
constexpr size_t kSectionOffsetField = 0x28; // e_shoff, u64
constexpr size_t kSectionEntrySizeField = 0x3A; // e_shentsize, u16
constexpr size_t kSectionCountField = 0x3C; // e_shnum, u16
constexpr size_t kNameTableIndexField = 0x3E; // e_shstrndx, u16

// ELF64 section header fields.
constexpr size_t kSectionHeaderSize = 64;
constexpr size_t kNameField = 0x00; // sh_name, u32
constexpr size_t kTypeField = 0x04; // sh_type, u32
constexpr size_t kFileOffsetField = 0x18; // sh_offset, u64
constexpr size_t kSizeField = 0x20; // sh_size, u64
constexpr DWORD kNoBits = 8; // SHT_NOBITS: no contents in the file

// Bounds of the section-name table that is read whole.
constexpr uint64_t kMaxNameTableSize = 1u << 20;

uint64_t readU64(const BYTE* data, size_t offset)
{
    return uint64_t(ReadU32(data, offset)) | (uint64_t(ReadU32(data, offset + 4)) << 32);
}

bool withinFile(uint64_t offset, uint64_t size, uint64_t fileSize)
{
    // Subtracting avoids the overflow that offset + size could have. In a file of 100 bytes,
    // offset 90 with size 20 fails because only 10 bytes remain.
    return offset <= fileSize && size <= fileSize - offset;
}

std::optional<std::vector<BYTE>> readRange(const ByteSource& source, uint64_t offset, uint64_t size, uint64_t limit)
{
    if (size > limit || !withinFile(offset, size, source.Size()))
        return std::nullopt;
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (size > 0 && !source.Read(offset, bytes.size(), bytes.data()))
        return std::nullopt;
    return bytes;
}

} // namespace

bool MemoryByteSource::Read(uint64_t offset, size_t size, BYTE* out) const
{
    if (!withinFile(offset, size, m_size))
        return false;
    std::memcpy(out, m_data + offset, size);
    return true;
}

FileByteSource::FileByteSource(const std::string& nativePath)
{
    m_fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    // Only a regular file is accepted, since st_size must be its length. Anything else is closed
    // and leaves the source not open, with size 0.
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0)
        m_size = static_cast<uint64_t>(info.st_size);
}

FileByteSource::~FileByteSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileByteSource::Read(uint64_t offset, size_t size, BYTE* out) const
{
    if (m_fd < 0 || !withinFile(offset, size, m_size))
        return false;
    size_t done = 0;
    while (done < size) {
        // pread() takes its own offset, so one read does not depend on where another ended. A
        // result of 0 means the file has become shorter since it was opened.
        ssize_t n = ::pread(m_fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::vector<BYTE>> ReadElfSection(const ByteSource& source, std::string_view name)
{
    BYTE header[kElfHeaderSize];
    if (source.Size() < kElfHeaderSize || !source.Read(0, kElfHeaderSize, header))
        return std::nullopt;
    // Magic, 64-bit class, little-endian data, ELF version 1.
    if (std::memcmp(header, "\x7F" "ELF", 4) != 0 || header[4] != 2 || header[5] != 1 || header[6] != 1)
        return std::nullopt;
    uint64_t tableOffset = readU64(header, kSectionOffsetField);
    size_t entrySize = ReadU16(header, kSectionEntrySizeField);
    size_t count = ReadU16(header, kSectionCountField);
    size_t nameIndex = ReadU16(header, kNameTableIndexField);
    // Files with more sections than the header can count (count 0) are not
    // written by the toolchain for programs of this size.
    if (entrySize != kSectionHeaderSize || count == 0 || nameIndex >= count)
        return std::nullopt;
    // The count is a 16-bit field, so the table is at most 65535 * 64 bytes, just under 4 MiB. The
    // limit passed equals the size, which leaves only the file's bounds to refuse it.
    auto table = readRange(source, tableOffset, uint64_t(count) * kSectionHeaderSize, uint64_t(count) * kSectionHeaderSize);
    if (!table)
        return std::nullopt;

    const BYTE* nameHeader = table->data() + nameIndex * kSectionHeaderSize;
    if (ReadU32(nameHeader, kTypeField) == kNoBits)
        return std::nullopt;
    auto names = readRange(source, readU64(nameHeader, kFileOffsetField), readU64(nameHeader, kSizeField),
                           kMaxNameTableSize);
    if (!names)
        return std::nullopt;

    for (size_t i = 0; i < count; ++i) {
        const BYTE* section = table->data() + i * kSectionHeaderSize;
        DWORD nameOffset = ReadU32(section, kNameField);
        // A name offset outside the table rules out this section only. One without contents is
        // passed over too, so a later section of the same name can still match.
        if (nameOffset >= names->size() || ReadU32(section, kTypeField) == kNoBits)
            continue;
        const char* start = reinterpret_cast<const char*>(names->data()) + nameOffset;
        // The search for the closing zero stops at the table's end: at offset 6 of a 10-byte
        // table, a name has at most 3 characters and its zero.
        size_t room = names->size() - nameOffset;
        size_t length = strnlen(start, room);
        if (length == room || std::string_view(start, length) != name)
            continue; // unterminated names match nothing
        // The first match decides. If its range is refused, the result is nothing, and later
        // sections are not tried.
        return readRange(source, readU64(section, kFileOffsetField), readU64(section, kSizeField), kMaxSectionSize);
    }
    return std::nullopt;
}
