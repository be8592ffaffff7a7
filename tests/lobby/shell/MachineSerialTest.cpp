// The serial's assembly over recorded inputs: processor words and identify
// blocks laid out as disks deliver them.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "MachineSerial.h"

namespace {

// An identify block with the given serial (bytes 20-39) and model (bytes
// 54-93) fields, padded with blanks as disks pad them.
IdentifyBlock DiskBlock(const std::string& serial, const std::string& model)
{
    // Bytes outside the two text fields stay zero. The fields must be blanked first, because a
    // zero byte inside one ends the disk text.
    IdentifyBlock block{};
    std::memset(block.data() + 20, ' ', 20);
    std::memset(block.data() + 54, ' ', 40);
    // The cut to the field's width keeps a long text out of the neighbouring bytes, and a short
    // one leaves the blanks behind it.
    std::memcpy(block.data() + 20, serial.data(), std::min<std::size_t>(serial.size(), 20));
    std::memcpy(block.data() + 54, model.data(), std::min<std::size_t>(model.size(), 40));
    return block;
}

MachineSerialSources WithProcessor(DWORD featureWord)
{
    MachineSerialSources sources;
    sources.processor = ProcessorIdentity{featureWord, {'G', 'e', 'n', 'u', 'i', 'n', 'e', 'I', 'n', 't', 'e', 'l'}};
    return sources;
}

TEST(MachineSerialAssembly, ProcessorPartIsTheFeatureWordLowestByteFirst)
{
    // The bytes of 0x178BFBFF from the lowest up are FF, FB, 8B, 17. The adapter address is there
    // to show that it is passed over once a processor is known.
    MachineSerialSources sources = WithProcessor(0x178BFBFF);
    sources.adapterAddresses = {{0x52, 0x54, 0x00, 0x12, 0x34, 0x56}};
    EXPECT_EQ(AssembleMachineSerial(sources), "FFFB8B17");
}

TEST(MachineSerialAssembly, WithoutProcessorTheFirstAdapterBytesShow)
{
    MachineSerialSources sources;
    // The addresses are read as one run of bytes, 52 54 0A BC DE. The first four fill the eight
    // digits, so the second address gives two bytes and DE is dropped.
    sources.adapterAddresses = {{0x52, 0x54}, {0x0a, 0xbc, 0xde}};
    EXPECT_EQ(AssembleMachineSerial(sources), "52540ABC");
    // With no source at all the first part is still eight digits, so its length does not depend on
    // what was found.
    EXPECT_EQ(AssembleMachineSerial(MachineSerialSources{}), "00000000");
}

TEST(MachineSerialAssembly, AdaptersStopBeforeOneThatPassesTheWorkBuffer)
{
    MachineSerialSources many;
    // 200 addresses of 6 bytes are 1200 bytes, more than the work buffer's 1024. The result must
    // still be the first four bytes.
    many.adapterAddresses.assign(200, std::vector<BYTE>{0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45});
    EXPECT_EQ(AssembleMachineSerial(many), "ABCDEF01");

    MachineSerialSources tooLongFirst;
    // The second address would fit by itself, but the oversized first one ends the collection
    // instead of being skipped, so no byte is left to show.
    tooLongFirst.adapterAddresses = {std::vector<BYTE>(2000, 0x11), {0x22, 0x22, 0x22, 0x22}};
    EXPECT_EQ(AssembleMachineSerial(tooLongFirst), "00000000");
}

// One row of the disk table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct DiskCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> disks;
    std::string expectedDiskPart;
};

class MachineSerialDisks : public ::testing::TestWithParam<DiskCase> {};

TEST_P(MachineSerialDisks, DiskCharactersFollowWithoutBlanks)
{
    MachineSerialSources sources = WithProcessor(0x01020304);
    for (const auto& [serial, model] : GetParam().disks)
        sources.identifyBlocks.push_back(DiskBlock(serial, model));
    // The word 0x01020304 gives the fixed prefix 04030201, so a difference can come only from the
    // disk part.
    EXPECT_EQ(AssembleMachineSerial(sources), "04030201" + GetParam().expectedDiskPart);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MachineSerialDisks,
    ::testing::Values(
        DiskCase{"NoDisk", {}, ""},
        DiskCase{"BlanksAroundSerial", {{"   WD-WX31A   ", "WDC WD10EZEX-08WN4A0"}}, "WD-WX31AWDCWD10EZEX-08WN4A0"},
        // Identify texts come as the disk sends them: each 16-bit word
        // holds its two characters swapped, and nothing turns them back.
        DiskCase{"NoByteSwap", {{"D1W-XW", "DWW C1DE0XZ"}}, "D1W-XWDWWC1DE0XZ"},
        DiskCase{"CaseKept", {{"abcDEF", "Model x"}}, "abcDEFModelx"},
        DiskCase{"TwoDisksInOrder", {{"S1", "M 1"}, {"S2", "M 2"}}, "S1M1S2M2"},
        DiskCase{"AllBlankFields", {{"", ""}, {"S3", "M3"}}, "S3M3"},
        DiskCase{"FullWidthFields", {{std::string(20, 'S'), std::string(40, 'M')}},
                 std::string(20, 'S') + std::string(40, 'M')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineSerialAssembly, ZeroByteInAFieldEndsTheDiskText)
{
    MachineSerialSources sources = WithProcessor(0);
    IdentifyBlock first = DiskBlock("AB", "CD");
    // Byte 21 is the second of the serial field, so "AB" is read as "A". Nothing after it shows,
    // neither this disk's model nor the second disk.
    first[21] = 0;
    sources.identifyBlocks = {first, DiskBlock("EF", "GH")};
    EXPECT_EQ(AssembleMachineSerial(sources), "00000000A");
}

TEST(MachineSerialAssembly, MoreDisksThanFitAreCutAt127Characters)
{
    MachineSerialSources sources = WithProcessor(0xFFFFFFFF);
    // 26 disks of 60 characters without blanks. The result holds 8 digits, 60 characters of the
    // first disk and 59 of the second: 127.
    for (char c = 'a'; c <= 'z'; ++c)
        sources.identifyBlocks.push_back(DiskBlock(std::string(20, c), std::string(40, c)));
    const std::string serial = AssembleMachineSerial(sources);
    ASSERT_EQ(serial.size(), 127u);
    EXPECT_EQ(serial.substr(0, 8), "FFFFFFFF");
    EXPECT_EQ(serial.substr(8, 60), std::string(60, 'a'));
    EXPECT_EQ(serial.substr(68), std::string(59, 'b'));
}

TEST(MachineSerialAssembly, BlankPaddedDisksBeyondTheWorkBufferStayBounded)
{
    // Leading and inner blanks survive into the work buffer and are only
    // dropped at the end, so many such disks fill its 1024 bytes; the
    // collection stops when a serial field no longer fits.
    MachineSerialSources sources = WithProcessor(0);
    for (int i = 0; i < 40; ++i)
        sources.identifyBlocks.push_back(DiskBlock(std::string(19, ' ') + "s", std::string(39, ' ') + "m"));
    const std::string serial = AssembleMachineSerial(sources);
    std::string expected = "00000000";
    // A disk takes 20 + 40 = 60 bytes of the buffer but shows two characters. 17 disks take 1020
    // bytes, and the 4 left cannot hold the 18th serial.
    for (int i = 0; i < 1024 / 60; ++i)
        expected += "sm";
    EXPECT_EQ(serial, expected);
}

TEST(MachineSerialAssembly, ModelFieldIsCutAtTheEndOfTheWorkBuffer)
{
    MachineSerialSources sources = WithProcessor(0);
    for (int i = 0; i < 16; ++i)
        sources.identifyBlocks.push_back(DiskBlock(std::string(19, ' ') + "s", std::string(39, ' ') + "m"));
    // The 16 disks before take 960 bytes. This serial brings 980, its model counts one byte
    // because trailing blanks are not stored, and the next serial makes it 1001.
    sources.identifyBlocks.push_back(DiskBlock(std::string(19, ' ') + "x", "m"));
    // 1001 bytes are collected when this model comes: 23 of its 40 fit.
    sources.identifyBlocks.push_back(DiskBlock(std::string(19, ' ') + "y", "abcdefghijklmnopqrstuvwxyz0123456789ABCD"));
    sources.identifyBlocks.push_back(DiskBlock("z", "z"));
    std::string expected = "00000000";
    for (int i = 0; i < 16; ++i)
        expected += "sm";
    expected += "xmyabcdefghijklmnopqrstuvw";
    EXPECT_EQ(AssembleMachineSerial(sources), expected);
}

TEST(MachineSerial, BuildFillsATerminatedBufferOfThisMachine)
{
    char buffer[kMachineSerialSize];
    // Filled with a visible character, so that a byte BuildMachineSerial leaves unwritten is found
    // by the zero check below.
    std::memset(buffer, 'x', sizeof buffer);
    BuildMachineSerial(buffer);
    // The bounded length keeps the test inside the buffer even when the terminator is absent; the
    // length then equals the size and the assertion stops the test.
    const std::size_t length = strnlen(buffer, sizeof buffer);
    ASSERT_LT(length, sizeof buffer);
    ASSERT_GE(length, 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(buffer[i])) && !std::islower(buffer[i]));
    for (std::size_t i = length; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 0);
    // The real hardware's values are unknown here, so the test checks the form of the serial and
    // that a second build gives the same text.
    char again[kMachineSerialSize];
    BuildMachineSerial(again);
    EXPECT_STREQ(buffer, again);
}

}
