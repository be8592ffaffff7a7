// The server list records read from, and written to, bytes laid out by the
// record tables.
#include <gtest/gtest.h>

#include <string>

#include "ByteBuilder.h"
#include "ServerListRecords.h"
#include "WireBytes.h"

namespace {

using testbytes::Bytes;
using testbytes::put;
using testbytes::putText;

// The field is taken as a reference to an array, so its capacity N comes from the declaration and
// cannot disagree with the field. A plain pointer does not compile here.
template <size_t N>
std::u16string text(const WCHAR (&field)[N])
{
    return std::u16string(wire::fieldText(field, N));
}

// Each record is written by hand; bytes the lobby does not read are set to
// 0xEE so that a reader looking at them shows. The writer must give the
// same bytes with those left zero.
template <typename Record>
void expectWriterMatches(const Record& record, Bytes bytes, void (*writer)(const Record&, BYTE*),
                         std::initializer_list<std::pair<size_t, size_t>> unread)
{
    // The bytes were passed by value, so clearing the unread places here leaves the caller's
    // buffer as it was.
    for (auto [offset, width] : unread)
        for (size_t i = 0; i < width; ++i)
            bytes[offset + i] = 0;
    // The buffer starts as 0xAA and not as zero, so a place the writer leaves untouched shows as a
    // difference. The comparison covers the size too: kWireSize must equal the length the test
    // wrote by hand.
    Bytes written(Record::kWireSize, 0xAA);
    writer(record, written.data());
    EXPECT_EQ(written, bytes);
}

// Each pair is an offset and a width: {6, 2} marks bytes 6 and 7. The ranges must not overlap a
// field that the test sets, or the writer check would clear that field in the expected bytes.
void fillUnread(Bytes& bytes, std::initializer_list<std::pair<size_t, size_t>> unread)
{
    for (auto [offset, width] : unread)
        for (size_t i = 0; i < width; ++i)
            bytes[offset + i] = 0xEE;
}

TEST(ServerListRecords, TypeRecord)
{
    // The named variable keeps the list's array alive until the test ends, so both helpers can
    // read it.
    const auto unread = {std::pair<size_t, size_t> {0, 2}};
    // The size is 4 bytes of header and 512 bytes of name, which is 256 two-byte characters.
    Bytes bytes(516, 0);
    fillUnread(bytes, unread);
    put(bytes, 2, 9, 2);
    putText(bytes, 4, u"热门游戏");
    tagListTypeRecord record = ReadListTypeRecord(bytes.data());
    EXPECT_EQ(record.typeId, 9);
    EXPECT_EQ(text(record.typeName), u"热门游戏");
    expectWriterMatches(record, bytes, WriteListTypeRecord, unread);
}

TEST(ServerListRecords, KindRecord)
{
    const auto unread = {std::pair<size_t, size_t> {0, 2}, {6, 2}};
    Bytes bytes(144, 0);
    fillUnread(bytes, unread);
    put(bytes, 2, 3, 2);
    put(bytes, 4, 20025, 2);
    // The version is one 32-bit number with the major part in its lowest byte: 0x04030201 reads as
    // 1, 2, 3, 4. Four different values show any swap of the parts.
    put(bytes, 8, 0x04030201, 4);
    // The top bit is set, so a count that passed through a signed type on its way to a wider one
    // would no longer compare equal.
    put(bytes, 12, 0xFFFFFFF0u, 4);
    putText(bytes, 16, u"bull hand");
    putText(bytes, 80, u"torvane10.exe");
    tagListKindRecord record = ReadListKindRecord(bytes.data());
    EXPECT_EQ(record.typeId, 3);
    EXPECT_EQ(record.kindId, 20025);
    EXPECT_EQ(record.versionMajor, 1);
    EXPECT_EQ(record.versionMinor, 2);
    EXPECT_EQ(record.versionBuild, 3);
    EXPECT_EQ(record.versionRevision, 4);
    EXPECT_EQ(record.onlineCount, 0xFFFFFFF0u);
    EXPECT_EQ(text(record.kindName), u"bull hand");
    EXPECT_EQ(text(record.processName), u"torvane10.exe");
    expectWriterMatches(record, bytes, WriteListKindRecord, unread);
}

TEST(ServerListRecords, StationRecord)
{
    const auto unread = {std::pair<size_t, size_t> {0, 2}};
    Bytes bytes(72, 0);
    fillUnread(bytes, unread);
    put(bytes, 2, 20025, 2);
    // The parent's id comes before the station's own id. The values 5 and 6 differ so that reading
    // them the wrong way round fails.
    put(bytes, 4, 5, 2);
    put(bytes, 6, 6, 2);
    putText(bytes, 8, u"east");
    tagListStationRecord record = ReadListStationRecord(bytes.data());
    EXPECT_EQ(record.kindId, 20025);
    EXPECT_EQ(record.parentStationId, 5);
    EXPECT_EQ(record.stationId, 6);
    EXPECT_EQ(text(record.stationName), u"east");
    expectWriterMatches(record, bytes, WriteListStationRecord, unread);
}

TEST(ServerListRecords, ServerRecord)
{
    const auto unread = {std::pair<size_t, size_t> {0, 2}, {10, 2}};
    Bytes bytes(84, 0);
    fillUnread(bytes, unread);
    put(bytes, 2, 20025, 2);
    put(bytes, 4, 17, 2);
    put(bytes, 6, 6, 2);
    put(bytes, 8, 9100, 2);
    // 192.168.1.20 in network order.
    bytes[12] = 192;
    bytes[13] = 168;
    bytes[14] = 1;
    bytes[15] = 20;
    put(bytes, 16, 48, 4);
    putText(bytes, 20, u"room one");
    tagListServerRecord record = ReadListServerRecord(bytes.data());
    EXPECT_EQ(record.kindId, 20025);
    EXPECT_EQ(record.serverId, 17);
    EXPECT_EQ(record.stationId, 6);
    EXPECT_EQ(record.serverPort, 9100);
    // The address keeps its network byte order in memory. The bytes C0 A8 01 14, read as a
    // little-endian number, give 0x1401A8C0, and no swap is made.
    EXPECT_EQ(record.serverAddress, 0x1401A8C0u);
    EXPECT_EQ(record.onlineCount, 48u);
    EXPECT_EQ(text(record.serverName), u"room one");
    expectWriterMatches(record, bytes, WriteListServerRecord, unread);
}

TEST(ServerListRecords, ProcessRecord)
{
    // The second gap covers bytes 6 to 15, so the online count starts at 16.
    const auto unread = {std::pair<size_t, size_t> {0, 2}, {6, 10}};
    Bytes bytes(148, 0);
    fillUnread(bytes, unread);
    put(bytes, 2, 8, 2);
    put(bytes, 4, 400, 2);
    put(bytes, 16, 12, 4);
    putText(bytes, 20, u"item shop");
    putText(bytes, 84, u"shop.exe");
    tagListProcessRecord record = ReadListProcessRecord(bytes.data());
    EXPECT_EQ(record.typeId, 8);
    EXPECT_EQ(record.kindId, 400);
    EXPECT_EQ(record.onlineCount, 12u);
    EXPECT_EQ(text(record.entryName), u"item shop");
    EXPECT_EQ(text(record.processName), u"shop.exe");
    expectWriterMatches(record, bytes, WriteListProcessRecord, unread);
}

TEST(ServerListRecords, TextsWithoutTerminatorAreCutAtTheFieldEnd)
{
    Bytes bytes(72, 0);
    // Thirty-two characters take 64 bytes and fill the field from offset 8 to the end of the
    // record, leaving no terminator. The reader keeps 31 of them, because the last place has to
    // hold the terminator.
    putText(bytes, 8, std::u16string(32, u's'));
    EXPECT_EQ(text(ReadListStationRecord(bytes.data()).stationName), std::u16string(31, u's'));
}

} // namespace
