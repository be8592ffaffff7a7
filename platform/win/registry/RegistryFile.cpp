/*
 * Turns a registry tree into one block of bytes and back. The block is a fixed header with the
 * body's size and checksum, then the root key written depth first: name, values, subkeys, each
 * list led by its count. Parsing checks the header and checksum before reading the body, builds a
 * separate tree and hands it over only when the body is used up exactly, so a refused block leaves
 * the caller an empty root. The reading and writing functions must keep the same field order.
 */
#include "RegistryFile.h"

#include <array>

#include "ByteOrder.h"

namespace {

constexpr DWORD kMagic = 0x4745524A;
constexpr WORD kVersion = 1;
constexpr size_t kMagicOffset = 0;
constexpr size_t kVersionOffset = 4;
constexpr size_t kReservedOffset = 6;
constexpr size_t kBodySizeOffset = 8;
constexpr size_t kChecksumOffset = 12;
static_assert(kChecksumOffset + 4 == kRegistryHeaderSize);

// The smallest encodings, used to refuse counts that cannot fit.
constexpr size_t kMinimumValueSize = 2 + 4 + 4;
// An empty key takes a name length (2), a value count (4) and a subkey count (4), 10 bytes
// together.
constexpr size_t kMinimumKeySize = 2 + 4 + 4;

DWORD crc32(const BYTE* data, size_t size)
{
    // Built once, on the first call. Each entry holds the eight bit steps for one byte value, so
    // the loop below takes a whole byte at a time.
    static const std::array<DWORD, 256> table = [] {
        std::array<DWORD, 256> entries{};
        for (DWORD i = 0; i < 256; ++i) {
            DWORD c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Reads the body front to back; every read checks the bytes left first.
class BodyReader {
public:
    BodyReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    // Each read tests the bytes left before it moves m_at, so m_at never passes m_size and this
    // cannot wrap.
    size_t left() const { return m_size - m_at; }

    bool u16(WORD& value)
    {
        if (left() < 2)
            return false;
        value = ReadU16(m_data, m_at);
        m_at += 2;
        return true;
    }

    bool u32(DWORD& value)
    {
        if (left() < 4)
            return false;
        value = ReadU32(m_data, m_at);
        m_at += 4;
        return true;
    }

    bool text(size_t units, std::u16string& out)
    {
        // Halving what is left, instead of doubling units, keeps the test free of overflow.
        if (left() / 2 < units)
            return false;
        out.resize(units);
        for (size_t i = 0; i < units; ++i)
            out[i] = char16_t(ReadU16(m_data, m_at + 2 * i));
        m_at += 2 * units;
        return true;
    }

    bool bytes(size_t count, std::vector<BYTE>& out)
    {
        if (left() < count)
            return false;
        out.assign(m_data + m_at, m_data + m_at + count);
        m_at += count;
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_at = 0;
};

bool readValues(BodyReader& reader, RegistryKey& key)
{
    DWORD count = 0;
    // With 25 bytes left, at most 2 values of 10 bytes can follow, so a count of 3 is refused
    // before the loop starts.
    if (!reader.u32(count) || count > reader.left() / kMinimumValueSize)
        return false;
    for (DWORD i = 0; i < count; ++i) {
        WORD nameLength = 0;
        std::u16string name;
        DWORD type = 0;
        DWORD size = 0;
        std::vector<BYTE> data;
        // The order matters: each length is read before the bytes it measures, and findValue needs
        // the complete name. A second value of the same name refuses the whole block.
        if (!reader.u16(nameLength) || nameLength > kMaximumValueNameLength || !reader.text(nameLength, name)
            || !reader.u32(type) || !reader.u32(size) || !reader.bytes(size, data) || key.findValue(name))
            return false;
        key.setValue(name, type, std::move(data));
    }
    return true;
}

bool readKeyContents(BodyReader& reader, RegistryKey& key, size_t depth)
{
    if (!readValues(reader, key))
        return false;
    DWORD count = 0;
    if (!reader.u32(count) || count > reader.left() / kMinimumKeySize)
        return false;
    // The root has depth 0, and a key at kMaximumKeyDepth may hold no subkeys, which bounds the
    // recursion whatever the data says.
    if (count > 0 && depth >= kMaximumKeyDepth)
        return false;
    for (DWORD i = 0; i < count; ++i) {
        WORD nameLength = 0;
        std::u16string name;
        if (!reader.u16(nameLength) || !reader.text(nameLength, name) || !IsValidKeyName(name) || key.findSubkey(name))
            return false;
        if (!readKeyContents(reader, key.addSubkey(name), depth + 1))
            return false;
    }
    return true;
}

void appendText(std::vector<BYTE>& out, std::u16string_view text)
{
    // The count is in 16-bit units, not bytes, and must fit in 16 bits itself. A two-letter name
    // takes 2 + 4 = 6 bytes.
    AppendU16(out, static_cast<WORD>(text.size()));
    for (char16_t unit : text)
        AppendU16(out, unit);
}

void appendKey(std::vector<BYTE>& out, const RegistryKey& key, bool isRoot)
{
    // The root is written with an empty name because ParseRegistryFile accepts no other.
    appendText(out, isRoot ? std::u16string_view() : std::u16string_view(key.name()));
    AppendU32(out, static_cast<DWORD>(key.values().size()));
    for (const RegistryValue& value : key.values()) {
        appendText(out, value.name);
        AppendU32(out, value.type);
        AppendU32(out, static_cast<DWORD>(value.data.size()));
        out.insert(out.end(), value.data.begin(), value.data.end());
    }
    AppendU32(out, static_cast<DWORD>(key.subkeys().size()));
    // The folded map key is not written; the subkey's own name is, and reading passes that to
    // addSubkey.
    for (const auto& [folded, subkey] : key.subkeys())
        appendKey(out, *subkey, false);
}

}

bool ParseRegistryFile(const BYTE* data, size_t size, RegistryKey& root)
{
    root = RegistryKey();
    if (!data || size < kRegistryHeaderSize)
        return false;
    DWORD bodySize = ReadU32(data, kBodySizeOffset);
    // The body size is compared before the checksum is computed, so crc32 stays within the data
    // given.
    if (ReadU32(data, kMagicOffset) != kMagic || ReadU16(data, kVersionOffset) != kVersion
        || ReadU16(data, kReservedOffset) != 0 || bodySize != size - kRegistryHeaderSize
        || ReadU32(data, kChecksumOffset) != crc32(data + kRegistryHeaderSize, bodySize))
        return false;

    BodyReader reader(data + kRegistryHeaderSize, bodySize);
    WORD rootNameLength = 0;
    RegistryKey parsed;
    if (!reader.u16(rootNameLength) || rootNameLength != 0 || !readKeyContents(reader, parsed, 0) || reader.left() != 0)
        return false;
    root = std::move(parsed);
    return true;
}

std::vector<BYTE> SerializeRegistryFile(const RegistryKey& root)
{
    std::vector<BYTE> out(kRegistryHeaderSize, 0);
    appendKey(out, root, true);
    // The header is filled in last because size and checksum need the finished body; the checksum
    // does not cover the header. An empty root has a body of 10 bytes and gives 26 in all.
    DWORD bodySize = static_cast<DWORD>(out.size() - kRegistryHeaderSize);
    WriteU32(out.data(), kMagicOffset, kMagic);
    WriteU16(out.data(), kVersionOffset, kVersion);
    WriteU16(out.data(), kReservedOffset, 0);
    WriteU32(out.data(), kBodySizeOffset, bodySize);
    WriteU32(out.data(), kChecksumOffset, crc32(out.data() + kRegistryHeaderSize, bodySize));
    return out;
}

