// Companion.DAT: reading with every refusal leaving the store untouched,
// the exact bytes written, and writes that never lose the old file.
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompanionManager.h"

#include "CompanionBytes.h"
#include "TempFolder.h"

#include <sys/resource.h>

namespace {

using companion_bytes::Bytes;
using companion_bytes::file;
using companion_bytes::record;

// Builds a record in a zeroed struct, so unused characters and terminators are all zero. The
// copies stop one short of each array (31 characters of name, 127 of note), which keeps that last
// zero. The fixed face id 3 is what the write test later expects in the file's bytes.
tagCompanionItem item(DWORD gameId, DWORD type, const std::u16string& name, const std::u16string& note = u"")
{
    tagCompanionItem value{};
    value.dwGameID = gameId;
    value.dwFaceID = 3;
    value.dwCompanionType = type;
    name.copy(value.szName, CountArray(value.szName) - 1);
    note.copy(value.szNote, CountArray(value.szNote) - 1);
    return value;
}

// Gives each test its own temporary folder and the path of Companion.DAT inside it. Every store a
// test makes is built on that same path, so one store can write the file and a second one can read
// it back.
class CompanionFile : public testing::Test {
protected:
    std::string path() const { return m_folder.file("Companion.DAT"); }

    TempFolder m_folder;
};

// The result of the read and its effect on the store are separate columns because they can differ:
// a file shorter than its header reads as true and still leaves the store as it was.
struct ReadCase {
    const char* name;
    Bytes contents;
    bool accepted;              // the result of the read
    bool replacesStore;         // the store now holds the file's records
    // Left empty in rows that don't replace the store; there the test expects the single id 999
    // put in beforehand.
    std::vector<DWORD> gameIds; // the store's ids afterwards, when replaced
};

class CompanionFileRead : public CompanionFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(CompanionFileRead, AcceptsOrRefusesWithoutTouchingTheStore)
{
    const ReadCase& row = GetParam();
    m_folder.write("Companion.DAT", row.contents);
    CCompanionManager store(path());
    // Puts in a record and sets the modified flag before the read, so a refused read has something
    // it could damage: the record, its name and the flag are all checked afterwards.
    store.PutCompanion(item(999, COMPANION_FRIEND, u"kept"));

    EXPECT_EQ(store.ReadCompanionFile(), row.accepted);

    // Collected by position rather than looked up by id, so the comparison also fixes the order
    // and shows any extra record.
    std::vector<DWORD> ids;
    for (WORD i = 0; i < store.CountCompanions(); ++i)
        ids.push_back(store.GetCompanionAt(i)->dwGameID);
    if (row.replacesStore) {
        EXPECT_EQ(ids, row.gameIds);
        // The put above had set the flag. A read that replaces the store clears it, since memory
        // and file now agree.
        EXPECT_FALSE(store.IsModified());
    } else {
        EXPECT_EQ(ids, std::vector<DWORD>{999});
        EXPECT_TRUE(store.IsModified());
        EXPECT_EQ(std::u16string(store.FindCompanion(999)->szName), u"kept");
    }
}

// Arguments of file() are the version, the record size, the records and, in some rows, a size
// field that overrides the real length. That field counts the whole file with its 8-byte header:
// one record gives 8 + 332 = 340, so 672 and 8 are both refused. In PartRecordRefused 432 bytes
// follow the header, which is not a multiple of 332.
const ReadCase kReadCases[] = {
    {"HeaderOnlyGivesAnEmptyStore", file(0x0100, 332, {}), true, true, {}},
    {"TwoRecords", file(0x0100, 332, {record(332, 5, 1, u"a"), record(332, 6, 2, u"b")}), true, true, {5, 6}},
    {"LowVersionByteIgnored", file(0x0107, 332, {record(332, 5, 1, u"a")}), true, true, {5}},
    {"VersionTwoRefused", file(0x0200, 332, {record(332, 5, 1, u"a")}), false, false, {}},
    {"RecordSizeZeroRefused", file(0x0100, 0, {}), false, false, {}},
    {"ShorterRecordsRead", file(0x0100, 300, {record(300, 5, 1, u"a"), record(300, 6, 1, u"b")}), true, true, {5, 6}},
    {"LongerRecordsRead", file(0x0100, 400, {record(400, 5, 1, u"a"), record(400, 6, 1, u"b")}), true, true, {5, 6}},
    {"SizeFieldBeyondTheFileRefused", file(0x0100, 332, {record(332, 5, 1, u"a")}, 8 + 2 * 332), false, false, {}},
    {"SizeFieldShortOfTheFileRefused", file(0x0100, 332, {record(332, 5, 1, u"a")}, 8), false, false, {}},
    {"PartRecordRefused", file(0x0100, 332, {record(332, 5, 1, u"a"), record(100, 6, 1, u"b")}), false, false, {}},
    {"HugeSizeFieldRefused", file(0x0100, 332, {}, 0xFFFFFFFF), false, false, {}},
    {"FirstOfOneGameIdWins", file(0x0100, 332, {record(332, 5, 1, u"a"), record(332, 6, 1, u"b"), record(332, 5, 2, u"c")}), true, true, {5, 6}},
    {"ShorterThanAHeaderChangesNothing", Bytes{0x00, 0x01, 0x4C, 0x01, 0x08}, true, false, {}},
};

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Companion, CompanionFileRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanionFile, MissingFileChangesNothing)
{
    CCompanionManager store(path());
    store.PutCompanion(item(1, COMPANION_FRIEND, u"x"));
    // A file that isn't there counts as a successful read, not as a failure, and the record
    // already in the store stays.
    EXPECT_TRUE(store.ReadCompanionFile());
    EXPECT_EQ(store.CountCompanions(), 1u);
}

TEST_F(CompanionFile, RecordsOfOtherSizesKeepTheirFieldsAtTheirOffsets)
{
    // Exactly 31 characters, the most the 32-character name field holds with its terminator, so
    // any lost character shows.
    const std::u16string name31 = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
    // The name is the last field: it starts at byte 268, after 12 bytes of numbers and 256 of
    // note, and ends at 332. Cutting the record at 300 therefore shortens the name alone.
    m_folder.write("Companion.DAT", file(0x0100, 300, {record(300, 5, 1, name31)}));
    CCompanionManager shortStore(path());
    ASSERT_TRUE(shortStore.ReadCompanionFile());
    // A 300-byte record ends 32 bytes into the name: 16 characters survive.
    EXPECT_EQ(std::u16string(shortStore.FindCompanion(5)->szName), name31.substr(0, 16));

    Bytes longRecord = record(400, 6, 2, name31, u"note");
    longRecord[332] = 0xEE;  // beyond the fields: skipped
    m_folder.write("Companion.DAT", file(0x0100, 400, {longRecord}));
    CCompanionManager longStore(path());
    ASSERT_TRUE(longStore.ReadCompanionFile());
    const tagCompanionItem* read = longStore.FindCompanion(6);
    EXPECT_EQ(std::u16string(read->szName), name31);
    EXPECT_EQ(std::u16string(read->szNote), u"note");
    // No face was passed to record() for this file, so 7 is the value it fills in by itself.
    EXPECT_EQ(read->dwFaceID, 7u);
    EXPECT_EQ(read->dwCompanionType, 2u);
}

TEST_F(CompanionFile, UnterminatedTextsAreEndedInTheirLastCharacter)
{
    // Both texts fill their arrays to the last element, 32 and 128 characters, leaving no
    // terminator. The read has to give up the last character of each to end it, hence 31 and 127
    // below.
    Bytes full = record(332, 5, 1, std::u16string(32, u'n'), std::u16string(128, u'o'));
    m_folder.write("Companion.DAT", file(0x0100, 332, {full}));
    CCompanionManager store(path());
    ASSERT_TRUE(store.ReadCompanionFile());
    EXPECT_EQ(std::u16string(store.FindCompanion(5)->szName), std::u16string(31, u'n'));
    EXPECT_EQ(std::u16string(store.FindCompanion(5)->szNote), std::u16string(127, u'o'));
}

TEST_F(CompanionFile, WritesTheLayoutAndReadsItBack)
{
    CCompanionManager store(path());
    // The four bytes of this id all differ, so a wrong byte order would show in the file, and the
    // name's character lies outside ASCII, so a narrowing of the text would show too.
    store.PutCompanion(item(0x01020304, COMPANION_FRIEND, u"友", u"note"));
    store.PutCompanion(item(77, COMPANION_UNWELCOME, u"bob"));
    // Type 3 is neither of the two named types, 1 and 2. It must pass through the file unchanged.
    store.PutCompanion(item(78, 3, u"other"));
    ASSERT_TRUE(store.WriteCompanionFile());
    EXPECT_FALSE(store.IsModified());

    Bytes expected = file(0x0100, 332, {record(332, 0x01020304, 1, u"友", u"note", 3), record(332, 77, 2, u"bob", u"", 3),
                                        record(332, 78, 3, u"other", u"", 3)});
    EXPECT_EQ(m_folder.read("Companion.DAT"), expected);
    // Also shows that nothing else, such as a temporary file, is left in the folder after a good
    // write.
    EXPECT_EQ(m_folder.entries(), std::vector<std::string>{"Companion.DAT"});

    CCompanionManager reread(path());
    ASSERT_TRUE(reread.ReadCompanionFile());
    ASSERT_EQ(reread.CountCompanions(), 3u);
    // Compares the whole struct, including the characters after each terminator. That works
    // because item() zeroes them and the file carries them along.
    EXPECT_EQ(std::memcmp(reread.GetCompanionAt(0), store.GetCompanionAt(0), sizeof(tagCompanionItem)), 0);
    EXPECT_EQ(reread.GetCompanionAt(2)->dwCompanionType, 3u);
}

TEST_F(CompanionFile, DuplicateDroppedByTheNextWrite)
{
    m_folder.write("Companion.DAT", file(0x0100, 332, {record(332, 5, 1, u"first"), record(332, 5, 2, u"second")}));
    CCompanionManager store(path());
    ASSERT_TRUE(store.ReadCompanionFile());
    EXPECT_EQ(std::u16string(store.FindCompanion(5)->szName), u"first");
    // The second record with id 5 is not lost memory: it is counted as spare, ready for reuse.
    EXPECT_EQ(store.CountSpareRecords(), 1);
    // The read left the store unmodified, and an unmodified store writes nothing, so an edit is
    // needed before the write can drop the duplicate from the file.
    store.SetCompanionNote(5, u"n");
    ASSERT_TRUE(store.WriteCompanionFile());
    EXPECT_EQ(m_folder.read("Companion.DAT").size(), 8u + 332u);
}

TEST_F(CompanionFile, UnchangedStoreWritesNothing)
{
    CCompanionManager store(path());
    // Having nothing to save is a success, and no empty file is created for it.
    EXPECT_TRUE(store.WriteCompanionFile());
    EXPECT_TRUE(m_folder.entries().empty());
}

TEST_F(CompanionFile, FailedWriteKeepsTheOldFileAndTheChanges)
{
    CCompanionManager store(path());
    store.PutCompanion(item(1, COMPANION_FRIEND, u"one"));
    ASSERT_TRUE(store.WriteCompanionFile());
    // The old file is 8 + 332 = 340 bytes long; these bytes must survive the failing write.
    const Bytes before = m_folder.read("Companion.DAT");

    store.PutCompanion(item(2, COMPANION_FRIEND, u"two"));
    store.PutCompanion(item(3, COMPANION_FRIEND, u"three"));
    // A file-size limit below the new file's length makes the write fail
    // part-way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write call returns an error instead, which is what the store has to handle.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // 400 lies between the old length of 340 and the new one of 8 + 3 * 332 = 1004, so the write
    // fails after it has begun. Only the soft limit is lowered, which lets the process raise it
    // again.
    small.rlim_cur = 400;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is restored, so the checks and later
    // tests run without it.
    bool written = store.WriteCompanionFile();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_TRUE(store.IsModified());
    EXPECT_EQ(m_folder.read("Companion.DAT"), before);
    EXPECT_EQ(m_folder.entries(), std::vector<std::string>{"Companion.DAT"});

    // The changes stayed marked as unsaved, so a plain second call writes all three records once
    // there is room.
    ASSERT_TRUE(store.WriteCompanionFile());
    EXPECT_EQ(m_folder.read("Companion.DAT").size(), 8u + 3 * 332u);
}

TEST_F(CompanionFile, WriteThatCannotTakeTheNameLeavesNoTemporaryFile)
{
    // A folder in the file's place: the new file cannot be renamed over it.
    std::filesystem::create_directory(path());
    // Makes the folder non-empty, so it can't simply be replaced as an empty one might be.
    m_folder.write("Companion.DAT/inside", std::string("x"));
    CCompanionManager store(path());
    store.PutCompanion(item(1, COMPANION_FRIEND, u"one"));
    EXPECT_FALSE(store.WriteCompanionFile());
    // The record exists only in memory, so the store must go on reporting it as unsaved.
    EXPECT_TRUE(store.IsModified());
    EXPECT_EQ(m_folder.entries(), std::vector<std::string>{"Companion.DAT"});
}

}
