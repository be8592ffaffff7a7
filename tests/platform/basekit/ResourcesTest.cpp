/*
 * Checks the reader for resources carried in an ELF file, such as pictures and a version block. A
 * ResourceFile is made from the running program, from a path or from bytes in memory, and its
 * entries are looked up by type together with an id or a name. The tests go from whole programs to
 * truncated and damaged copies, then to the container and version formats packed and parsed on
 * their own, and end with CWinFileInfo, which works from a path. The parsers refuse input by
 * returning an empty optional, so has_value is asserted before a result is used.
 */
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "ElfSection.h"
#include "ResourceContainer.h"
#include "ResourceFile.h"
#include "VersionBlock.h"
#include "WinFileInfo.h"

namespace {

// Reads raw bytes, whitespace included. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<BYTE> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string kFixtureProgram = RESOURCE_FIXTURE_PROGRAM;
const std::string kHandmadeElf = std::string(JV_TEST_SOURCE_DIR) + "/fixtures/handmade.elf";

// Feeds bytes in memory to the reader, so damaged copies can be tried without writing files.
std::optional<ResourceFile> fromBytes(const std::vector<BYTE>& bytes)
{
    return ResourceFile::FromSource(MemoryByteSource(bytes.data(), bytes.size()));
}

TEST(ResourcesTest, ProgramReadsItsOwnVersionBlockAndBitmap)
{
    auto version = ResourceFile::Self().Version();
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->fileVersion, (std::array<WORD, 4>{1, 2, 3, 4}));
    EXPECT_EQ(version->productVersion, (std::array<WORD, 4>{5, 6, 7, 8}));
    // Two 16-bit parts share each number, the earlier one on top: 1 and 2 make 0x00010002.
    EXPECT_EQ(version->FileVersionHigh(), 0x00010002u);
    EXPECT_EQ(version->FileVersionLow(), 0x00030004u);
    EXPECT_EQ(version->Text(u"productname"), std::optional<std::u16string>(u"资源测试"));

    const ResourceEntry* logo = ResourceFile::Self().Find(ResourceType::Bitmap, u"game_logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->data, readBytes(std::string(JV_TEST_SOURCE_DIR) + "/fixtures/logo.bmp"));
}

TEST(ResourcesTest, AnotherProgramsFileIsReadByOpeningIt)
{
    auto file = ResourceFile::Open(kFixtureProgram);
    ASSERT_TRUE(file.has_value());
    auto version = file->Version();
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->fileVersion, (std::array<WORD, 4>{3, 0, 0, 0}));
    EXPECT_EQ(version->productVersion, (std::array<WORD, 4>{3, 0, 0, 0}));
    EXPECT_EQ(version->Text(u"InternalName"), std::optional<std::u16string>(u"fixture10.exe"));

    const ResourceEntry* logo = file->Find(ResourceType::Bitmap, u"GAME_LOGO");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->data, readBytes(std::string(JV_TEST_SOURCE_DIR) + "/fixtures/logo.bmp"));
    const ResourceEntry* button = file->Find(ResourceType::Bitmap, WORD(330));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->data, readBytes(std::string(JV_TEST_SOURCE_DIR) + "/fixtures/button.bmp"));
    // Id 330 exists as a bitmap, yet asking for it as an icon finds nothing: the type is part of
    // the key.
    EXPECT_EQ(file->Find(ResourceType::Icon, WORD(330)), nullptr);
    EXPECT_EQ(file->Find(ResourceType::Bitmap, WORD(331)), nullptr);
}

// The hand-made file was written by a script from the documented layouts,
// so it checks the reader against the format rather than against the packer.
TEST(ResourcesTest, ReadsAFileWrittenFromTheDocumentedFormat)
{
    auto file = ResourceFile::Open(kHandmadeElf);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->Entries().size(), 3u);
    auto version = file->Version();
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->FileVersionHigh(), 0x00030000u);
    EXPECT_EQ(version->Text(u"ProductName"), std::optional<std::u16string>(u"Pellucine游戏客户端"));
    ASSERT_NE(file->Find(ResourceType::Bitmap, WORD(330)), nullptr);
    EXPECT_EQ(file->Find(ResourceType::Bitmap, WORD(330))->data, (std::vector<BYTE>{1, 2}));
}

TEST(ResourcesTest, FilesWithoutResourcesGiveNothing)
{
    EXPECT_FALSE(ResourceFile::Open("/nonexistent/file").has_value());
    EXPECT_FALSE(ResourceFile::Open(JV_TEST_SOURCE_DIR).has_value()); // a folder
    EXPECT_FALSE(ResourceFile::Open(std::string(JV_TEST_SOURCE_DIR) + "/fixtures/logo.bmp").has_value());
    // An ordinary system program has no resource section.
    EXPECT_FALSE(ResourceFile::Open("/bin/sh").has_value());
}

// Every prefix of a valid file, and single damaged fields, are refused or
// read without touching memory outside the file (ASan in the fuzz tree).
TEST(ResourcesTest, TruncatedFilesAreRefused)
{
    std::vector<BYTE> whole = readBytes(kHandmadeElf);
    // The uncut file must be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(fromBytes(whole).has_value());
    // The section header table is at the end, so every shorter prefix loses it.
    for (size_t length = 0; length < whole.size(); ++length) {
        std::vector<BYTE> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(fromBytes(prefix).has_value()) << length;
    }
}

TEST(ResourcesTest, HostileHeaderFieldsAreRefused)
{
    const std::vector<BYTE> whole = readBytes(kHandmadeElf);
    // This reads the low half of a 64-bit field, which is enough for a small file; the high half,
    // at 0x2C, is patched on its own below.
    const uint64_t tableOffset = ReadU32(whole.data(), 0x28);
    const size_t sectionCount = ReadU16(whole.data(), 0x3C);
    // A section header in a 64-bit ELF file takes 64 bytes and the resource section is third, so
    // its header starts 128 bytes into the table.
    const size_t resourceHeader = tableOffset + 2 * 64; // null, .text, .jvres, .shstrtab
    struct Patch {
        const char* what;
        size_t offset;
        int width;
        uint32_t value;
    };
    // Each value breaks one field and leaves the rest as it was. Setting the high half of the
    // table offset to 1 moves the table up by 4 GiB, a name table index equal to the section count
    // is one past the last, and a section offset of whole.size() leaves no bytes for the contents.
    // Type 8 marks a section that has no bytes in the file.
    const Patch patches[] = {
        {"magic", 0, 1, 0x7E},
        {"32-bit class", 4, 1, 1},
        {"big-endian", 5, 1, 2},
        {"section table far away", 0x28, 4, 0xFFFFFFF0},
        {"section table high word", 0x2C, 4, 1},
        {"entry size", 0x3A, 2, 40},
        {"no sections", 0x3C, 2, 0},
        {"more sections than the file", 0x3C, 2, 0xFFFF},
        {"name table index out of range", 0x3E, 2, static_cast<uint32_t>(sectionCount)},
        {"section offset past the end", resourceHeader + 0x18, 4, static_cast<uint32_t>(whole.size())},
        {"section size past the end", resourceHeader + 0x20, 4, 0x7FFFFFFF},
        {"section size beyond any limit", resourceHeader + 0x24, 4, 0xFFFFFFFF},
        {"section without contents", resourceHeader + 0x04, 4, 8},
        {"section name outside the name table", resourceHeader + 0x00, 4, 0xFFFFFF},
    };
    for (const Patch& patch : patches) {
        // A fresh copy for each patch keeps earlier damage from causing the refusal.
        std::vector<BYTE> bytes = whole;
        if (patch.width == 1)
            bytes[patch.offset] = static_cast<BYTE>(patch.value);
        else if (patch.width == 2)
            WriteU16(bytes.data(), patch.offset, static_cast<WORD>(patch.value));
        else
            WriteU32(bytes.data(), patch.offset, patch.value);
        EXPECT_FALSE(fromBytes(bytes).has_value()) << patch.what;
    }
}

TEST(ResourceContainerTest, RoundTripsAndRefusesBadFields)
{
    // One entry is known by its id and the other by its name. The checks below show that an entry
    // with both is refused, and so is one with neither.
    std::vector<ResourceEntry> entries(2);
    entries[0].type = ResourceType::Icon;
    entries[0].id = 128;
    entries[0].data = {1, 2, 3};
    entries[1].type = ResourceType::Cursor;
    entries[1].name = u"HAND";
    entries[1].data = {9};
    auto packed = PackResources(entries);
    ASSERT_TRUE(packed.has_value());
    auto parsed = ParseResources(packed->data(), packed->size());
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ(FindResourceEntry(*parsed, ResourceType::Icon, WORD(128))->data, entries[0].data);
    EXPECT_EQ(FindResourceEntry(*parsed, ResourceType::Cursor, u"hand")->data, entries[1].data);

    // Offsets into the first entry of the table, and values that break it.
    struct Patch {
        const char* what;
        size_t offset;
        uint32_t value;
        int width;
    };
    // The offsets count a 16-byte header and 20 bytes for each entry, so the second entry starts
    // at 36 and its id, at 38, gains a value beside the name HAND. The data size 0xFFFFFFFF tests
    // for wrapping: added to an offset in 32 bits it gives the offset less one, which would seem
    // to fit.
    const Patch patches[] = {
        {"magic", 0, 0, 4},
        {"format", 4, 2, 2},
        {"count beyond table", 6, 50, 2},
        {"size differs from the section", 8, static_cast<uint32_t>(packed->size() + 1), 4},
        {"reserved", 12, 1, 4},
        {"both id and name", 16 + 20 + 2, 5, 2},
        {"name past the end", 16 + 20 + 4, 0xFFFFFFF0, 4},
        {"name too long", 16 + 20 + 8, 300, 2},
        {"data offset past the end", 16 + 12, static_cast<uint32_t>(packed->size()), 4},
        {"data size past the end", 16 + 16, 0xFFFFFFFF, 4},
        {"entry reserved field", 16 + 10, 1, 2},
    };
    for (const Patch& patch : patches) {
        std::vector<BYTE> bytes = *packed;
        if (patch.width == 2)
            WriteU16(bytes.data(), patch.offset, static_cast<WORD>(patch.value));
        else
            WriteU32(bytes.data(), patch.offset, patch.value);
        EXPECT_FALSE(ParseResources(bytes.data(), bytes.size()).has_value()) << patch.what;
    }

    ResourceEntry neither;
    EXPECT_FALSE(PackResources({neither}).has_value());
}

TEST(VersionBlockTest, ParsesVersionTextsAndRefusesBadBlocks)
{
    struct TextCase {
        const char* text;
        bool valid;
        std::array<WORD, 4> parts;
    };
    // Parts not given become 0, so 3 reads as 3.0.0.0. Each part must fit 16 bits: 65535 is taken,
    // and 65536 is refused instead of wrapping to 0. A fifth part, an empty part or a letter
    // spoils the whole text.
    for (const TextCase& c : {TextCase{"2.1.0.0", true, {2, 1, 0, 0}}, TextCase{"65535.0.1.2", true, {65535, 0, 1, 2}},
                              TextCase{"3", true, {3, 0, 0, 0}}, TextCase{"65536.0.0.0", false, {}},
                              TextCase{"1.2.3.4.5", false, {}}, TextCase{"1..2", false, {}},
                              TextCase{"1.a", false, {}}, TextCase{"", false, {}}}) {
        auto parsed = ParseVersionText(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // Testing parsed again keeps the comparison from reading an empty optional when the check
        // above has failed.
        if (parsed && c.valid) {
            EXPECT_EQ(*parsed, c.parts) << c.text;
        }
    }

    VersionBlock block;
    block.fileVersion = {1, 2, 3, 4};
    block.texts = {{u"FileName", u"a.exe"}};
    auto packed = PackVersionBlock(block);
    ASSERT_TRUE(packed.has_value());
    auto parsed = ParseVersionBlock(packed->data(), packed->size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Text(u"filename"), std::optional<std::u16string>(u"a.exe"));
    // The length must match the block exactly: each shorter one is refused here, and one extra
    // byte is refused below.
    for (size_t length = 0; length < packed->size(); ++length)
        EXPECT_FALSE(ParseVersionBlock(packed->data(), length).has_value()) << length;
    std::vector<BYTE> longer = *packed;
    longer.push_back(0);
    EXPECT_FALSE(ParseVersionBlock(longer.data(), longer.size()).has_value());
}

TEST(WinFileInfoTest, ReadsTheFileVersionOfAProgram)
{
    // Opening and having a version are separate results: /bin/sh opens but gives no version.
    struct Case {
        std::u16string path;
        bool opens;
        bool hasVersion;
        DWORD high;
        DWORD low;
    };
    // Widening char by char is right for ASCII paths only.
    const std::u16string fixture(kFixtureProgram.begin(), kFixtureProgram.end());
    const std::u16string handmade(kHandmadeElf.begin(), kHandmadeElf.end());
    // The same file must be found when named with backslashes and, in the table below, with its
    // ending in upper case.
    std::u16string windowsStyle = handmade;
    for (char16_t& c : windowsStyle)
        if (c == u'/')
            c = u'\\';
    const Case cases[] = {
        {fixture, true, true, 0x00030000, 0},
        {windowsStyle.substr(0, windowsStyle.size() - 3) + u"ELF", true, true, 0x00030000, 0},
        {u"/bin/sh", true, false, 0, 0},
        {u"/nonexistent/game.exe", false, false, 0, 0},
        {u"", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        CWinFileInfo info;
        EXPECT_EQ(info.OpenWinFile(c.path.c_str()), c.opens) << std::string(c.path.begin(), c.path.end());
        DWORD high = 0xDEAD;
        DWORD low = 0xBEEF;
        EXPECT_EQ(info.GetFileVersion(high, low), c.hasVersion);
        if (c.hasVersion) {
            EXPECT_EQ(high, c.high);
            EXPECT_EQ(low, c.low);
        } else {
            EXPECT_EQ(high, 0xDEADu); // untouched on failure
        }
    }

    // Reopening on a file without a version forgets the previous one.
    CWinFileInfo info;
    ASSERT_TRUE(info.OpenWinFile(fixture.c_str()));
    // This open succeeds, so the false below comes from the missing version and not from a failed
    // open.
    ASSERT_TRUE(info.OpenWinFile(u"/bin/sh"));
    DWORD high = 0;
    DWORD low = 0;
    EXPECT_FALSE(info.GetFileVersion(high, low));
}

} // namespace
