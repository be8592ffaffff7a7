// The small-nine records: sizes and fields at their offsets, refusals of
// wrong sizes and bad card bytes, the requests' exact bytes and the skin's
// settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FakeHost.h"
#include "GameSettings.h"
#include "Protocol.h"

using namespace smallnine;
using namespace smallnine_test;

namespace {

// Every server record with the size it must have; each parser refuses one
// byte less and one byte more.
struct SizedRecord {
    const char* name;
    std::size_t size;
    // Only acceptance is reported; the parsed values are dropped here and checked field by field
    // in the tests below.
    std::function<bool(const BYTE*, std::size_t)> parses;
};

// The table is a function-local static, built on the first call. The four scene rows share
// ParseScene and differ in the status passed first: 0 wants 128 bytes, 102 wants 224, 100 wants
// 240 and 101 wants 256. The nine-byte deal has no row, because a zeroed deal holds no cards; it
// gets its own checks.
const std::vector<SizedRecord>& Records()
{
    static const std::vector<SizedRecord> records = {
        {"bet placed", 16, [](const BYTE* d, std::size_t n) { return ParseBetPlaced(d, n).has_value(); }},
        {"round end", 56, [](const BYTE* d, std::size_t n) { return ParseRoundEnd(d, n).has_value(); }},
        {"banker queue", 120, [](const BYTE* d, std::size_t n) { return ParseBankerQueue(d, n).has_value(); }},
        {"banker change", 32, [](const BYTE* d, std::size_t n) { return ParseBankerChange(d, n).has_value(); }},
        {"user score", 40, [](const BYTE* d, std::size_t n) { return ParseUserScore(d, n).has_value(); }},
        {"round result", 128, [](const BYTE* d, std::size_t n) { return ParseRoundResult(d, n).has_value(); }},
        {"betting open", 24, [](const BYTE* d, std::size_t n) { return ParseBettingOpen(d, n).has_value(); }},
        {"banker left", 40, [](const BYTE* d, std::size_t n) { return ParseBankerLeft(d, n).has_value(); }},
        {"applicant score", 16, [](const BYTE* d, std::size_t n) { return ParseApplicantScore(d, n).has_value(); }},
        {"queue count", 4, [](const BYTE* d, std::size_t n) { return ParseQueueCount(d, n).has_value(); }},
        {"bank reply", 552, [](const BYTE* d, std::size_t n) { return BankReplyUserId(d, n).has_value(); }},
        {"scene free", 128, [](const BYTE* d, std::size_t n) { return ParseScene(0, d, n).has_value(); }},
        {"scene betting", 224, [](const BYTE* d, std::size_t n) { return ParseScene(102, d, n).has_value(); }},
        {"scene dealt", 240, [](const BYTE* d, std::size_t n) { return ParseScene(100, d, n).has_value(); }},
        {"scene settlement", 256, [](const BYTE* d, std::size_t n) { return ParseScene(101, d, n).has_value(); }},
    };
    return records;
}

} // namespace

TEST(SmallnineRecords, EveryRecordHasItsExactSize)
{
    for (const SizedRecord& record : Records()) {
        // Names the record in each failure message, since all rows fail on the same source lines.
        SCOPED_TRACE(record.name);
        // Card bytes of the dealt scenes must be cards: a zeroed record
        // holds none, so fill the hands with backs.
        std::vector<BYTE> bytes(record.size + 1, 0);
        // Offsets 225 to 232 hold four hands of two cards. The bound on bytes.size() leaves
        // shorter records alone: the betting scene's buffer has 225 bytes, so its last index is
        // 224 and nothing is filled.
        for (std::size_t i = 225; i < 233 && i < bytes.size(); ++i)
            bytes[i] = kCardBack;
        EXPECT_TRUE(record.parses(bytes.data(), record.size));
        EXPECT_FALSE(record.parses(bytes.data(), record.size - 1));
        // The buffer was made one byte longer than the record, so this length still describes
        // memory that exists.
        EXPECT_FALSE(record.parses(bytes.data(), record.size + 1));
        // The size is right here, so only a check of the pointer itself can refuse the call.
        EXPECT_FALSE(record.parses(nullptr, record.size));
    }
    // An unknown status has size 0, and ParseScene refuses it even with 128 bytes, which would fit
    // a free scene.
    EXPECT_EQ(SceneSize(99), 0u);
    EXPECT_FALSE(ParseScene(99, Record(128).data(), 128));
    Record deal(9);
    deal.U8(8, 0x21);
    EXPECT_FALSE(ParseDeal(deal.data(), 8));
    EXPECT_FALSE(ParseDeal(deal.data(), 10));
}

TEST(SmallnineRecords, FieldsAreReadAtTheirOffsets)
{
    // The setters chain on a temporary Record that lives to the end of the statement, long enough
    // for the parser to read it. The negative amount shows that the field is read as signed and
    // that the parser does not judge it.
    const auto bet = ParseBetPlaced(Record(16).U16(0, 5).U8(2, 6).I64(8, -7).data(), 16);
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->chair, 5);
    EXPECT_EQ(bet->area, 6);
    EXPECT_EQ(bet->amount, -7);

    Record endBytes(56);
    // Each field gets a different value, so two swapped offsets would fail the test.
    endBytes.U8(9, 0x2A).I64(16, 1).I64(24, 2).I64(32, 3).I64(40, 4).U8(48, 5).U8(52, 6);
    const auto end = ParseRoundEnd(endBytes.data(), 56);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->winFlags, 0x2A);
    EXPECT_EQ(end->bankerMoney, 1);
    EXPECT_EQ(end->myScore, 2);
    EXPECT_EQ(end->bankerTotal, 3);
    EXPECT_EQ(end->bankerScore, 4);
    EXPECT_EQ(end->bankerRounds, 5);
    EXPECT_EQ(end->bankerFlag, 6);

    Record queueBytes(120);
    // The four counts start at 80 and take four bytes each, so counts[3] is at 80 + 12 = 92. The
    // chairs are two-byte values from 96, three to a queue, so chairs[3][2] is at 96 + 2 * 11 =
    // 118, the last two bytes of the record.
    queueBytes.U8(0, 1).Text(2, u"甲乙").U8(66, 1).U8(67, 3).I64(72, 900).U32(80, 4).U32(92, 7).U16(96, 11).U16(118, 12);
    const auto queue = ParseBankerQueue(queueBytes.data(), 120);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->mark, 1);
    EXPECT_EQ(queue->name, u"甲乙");
    EXPECT_TRUE(queue->joins);
    EXPECT_EQ(queue->myQueue, 3);
    EXPECT_EQ(queue->money, 900);
    EXPECT_EQ(queue->counts[0], 4u);
    EXPECT_EQ(queue->counts[3], 7u);
    EXPECT_EQ(queue->chairs[0][0], 11);
    EXPECT_EQ(queue->chairs[3][2], 12);

    // A name filling all 32 characters ends at the record's field.
    Record fullName(120);
    // The 32 two-byte characters fill offsets 2 to 65 and leave no terminator. The nonzero byte at
    // 66 would become part of a 33rd character if the reader ran on.
    fullName.Text(2, std::u16string(32, u'x')).U8(66, 9);
    EXPECT_EQ(ParseBankerQueue(fullName.data(), 120)->name.size(), 32u);

    const auto change = ParseBankerChange(
        Record(32).U8(0, 3).U8(1, 2).U8(2, 4).U16(4, 6).I64(8, -5).I64(16, 800).U8(24, 1).data(), 32);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->rounds, 3);
    EXPECT_EQ(change->bankerQueue, 2);
    EXPECT_EQ(change->myQueue, 4);
    EXPECT_EQ(change->chair, 6);
    EXPECT_EQ(change->total, -5);
    EXPECT_EQ(change->money, 800);
    EXPECT_EQ(change->flag, 1);

    const auto score = ParseUserScore(
        Record(40).U16(0, 1).I64(8, 2).U16(16, 3).U8(18, 4).I64(24, 5).U8(32, 6).data(), 40);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->chair, 1);
    EXPECT_EQ(score->money, 2);
    EXPECT_EQ(score->bankerChair, 3);
    EXPECT_EQ(score->bankerRounds, 4);
    EXPECT_EQ(score->bankerTotal, 5);
    EXPECT_EQ(score->bankerFlag, 6);

    const auto result = ParseRoundResult(Record(128).I64(8, 1).I64(16, 2).I64(24, 3).data(), 128);
    EXPECT_EQ(result->myResult, 1);
    EXPECT_EQ(result->second, 2);
    EXPECT_EQ(result->third, 3);

    const auto open = ParseBettingOpen(Record(24).U8(0, 1).I64(8, 5000).data(), 24);
    EXPECT_EQ(open->deck, 1);
    EXPECT_EQ(open->betCeiling, 5000);

    const auto left = ParseBankerLeft(Record(40).I64(8, 1).I64(16, 2).I64(24, 3).U8(32, 4).U8(33, 5).data(), 40);
    EXPECT_EQ(left->myScore, 1);
    EXPECT_EQ(left->bankerMoney, 2);
    EXPECT_EQ(left->bankerScore, 3);
    EXPECT_EQ(left->bankerRounds, 4);
    EXPECT_EQ(left->bankerFlag, 5);

    const auto applicant = ParseApplicantScore(Record(16).U16(0, 7).I64(8, 99).data(), 16);
    EXPECT_EQ(applicant->chair, 7);
    EXPECT_EQ(applicant->money, 99);
    EXPECT_EQ(*ParseQueueCount(Record(4).U32(0, 42).data(), 4), 42u);
    EXPECT_EQ(*BankReplyUserId(Record(552).U32(0, 7001).data(), 552), 7001u);
}

TEST(SmallnineRecords, DealAndScenesRefuseBytesThatAreNoCards)
{
    Record deal(9);
    // The bytes run from 0x01 to 0x08, two to a hand, so hands[1][0] is byte 2 with the value
    // 0x03.
    for (std::size_t i = 0; i < 8; ++i)
        deal.U8(i, BYTE(0x01 + i));
    deal.U8(8, 0x31);
    const auto parsed = ParseDeal(deal.data(), 9);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->hands[1][0], 0x03);
    EXPECT_EQ(parsed->keyCard, 0x31);
    // Besides zero, the bad values include 0x0E, one above the key 0x0D used further down, and two
    // with a high digit above 3. Each goes into a fresh copy at offset 3, hands[1][1], so that
    // byte alone can cause the refusal.
    for (BYTE bad : {BYTE(0x00), BYTE(0x0E), BYTE(0x41), BYTE(0x5F)}) {
        Record hostile = deal;
        hostile.U8(3, bad);
        EXPECT_FALSE(ParseDeal(hostile.data(), 9)) << int(bad);
    }
    // The key card decides the first seat, so it must be a face.
    Record backKey = deal;
    backKey.U8(8, kCardBack);
    EXPECT_FALSE(ParseDeal(backKey.data(), 9));

    Record scene(240);
    for (std::size_t i = 225; i < 233; ++i)
        scene.U8(i, 0x11);
    // Offset 226 is one past the start of the hands, hence hands[0][1].
    scene.U8(226, 0x2D);
    const auto dealt = ParseScene(100, scene.data(), 240);
    ASSERT_TRUE(dealt);
    EXPECT_EQ(dealt->hands[0][1], 0x2D);
    // This is the last of the eight card bytes; spoiling it shows that the check reaches the end
    // of the hands.
    scene.U8(232, 0x00);
    EXPECT_FALSE(ParseScene(100, scene.data(), 240));
}

TEST(SmallnineRecords, SceneBaseAndBetsAtTheirOffsets)
{
    Record scene(256);
    // The queue limit is written as an unsigned word with all bits set and must come back as the
    // signed value -1.
    scene.I64(0, 100000000).I64(16, 5000000).U32(28, DWORD(-1)).I64(32, -40).I64(40, 777);
    // The chips double from 100, so the last one, at 48 + 40 = 88, is 100 * 32 = 3200.
    for (std::size_t i = 0; i < 6; ++i)
        scene.I64(48 + 8 * i, std::int64_t(100) << i);
    scene.U16(96, 3).U8(98, 2).U8(99, 1).U8(100, 1).U8(101, 1).U8(102, 20).I64(104, 123456).U8(112, 1).U8(120, 9);
    // My bets take 128 to 175 and everyone's bets 176 to 223, with different values so that the
    // two blocks cannot be mixed up. They end at 224, the full size of a betting scene.
    for (std::size_t i = 0; i < 6; ++i)
        scene.I64(128 + 8 * i, std::int64_t(i)).I64(176 + 8 * i, std::int64_t(10 + i));
    // The hands must be filled even though this test does not read them, because zero bytes would
    // refuse the whole scene. Backs are accepted here, unlike for the key card of a deal.
    for (std::size_t i = 225; i < 233; ++i)
        scene.U8(i, kCardBack);
    // The two scores lie past the 240 bytes of a dealt scene, so only the settlement scene carries
    // them.
    scene.I64(240, -300).I64(248, 300);
    const auto parsed = ParseScene(101, scene.data(), 256);
    ASSERT_TRUE(parsed);
    const SceneBase& base = parsed->base;
    EXPECT_EQ(base.applyCondition, 100000000);
    EXPECT_EQ(base.personalBetLimit, 5000000);
    EXPECT_EQ(base.queueLimit, -1);
    EXPECT_EQ(base.bankerTotal, -40);
    EXPECT_EQ(base.bankerMoney, 777);
    EXPECT_EQ(base.chipValues[5], 3200);
    EXPECT_EQ(base.bankerChair, 3);
    EXPECT_EQ(base.bankerRounds, 2);
    EXPECT_EQ(base.queueMode, 1);
    EXPECT_EQ(base.bankerMayBank, 1);
    EXPECT_EQ(base.chipScale, 1);
    EXPECT_EQ(base.bettingSeconds, 20);
    EXPECT_EQ(base.betCeiling, 123456);
    EXPECT_EQ(base.bankerFlag, 1);
    EXPECT_EQ(base.secondsLeft, 9);
    EXPECT_EQ(parsed->myBets[5], 5);
    EXPECT_EQ(parsed->allBets[0], 10);
    EXPECT_EQ(parsed->myScore, -300);
    EXPECT_EQ(parsed->bankerScore, 300);
}

TEST(SmallnineRecords, RequestsHaveTheirExactBytes)
{
    // The area is the first byte, seven zero bytes follow, and the amount starts at offset 8 with
    // its lowest byte first. Eight different amount bytes make a wrong byte order visible.
    EXPECT_EQ(BuildBetRequest(6, 0x0102030405060708),
              (std::vector<BYTE>{6, 0, 0, 0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(BuildQueueRequest(true, 3), (std::vector<BYTE>{1, 3, 0}));
    EXPECT_EQ(BuildQueueRequest(false, 0), (std::vector<BYTE>{0, 0, 0}));
    struct AreaSlot {
        int area, slot;
    };
    // The six areas map to the slots 0 to 5 in a mixed order, each slot used once. Code that takes
    // an area number for a slot would book on the wrong door; area 6, for example, is slot 3.
    for (const AreaSlot& pair : {AreaSlot{1, 1}, {2, 0}, {3, 5}, {4, 2}, {5, 4}, {6, 3}})
        EXPECT_EQ(SlotOfArea(pair.area), pair.slot);
    // Areas just outside 1 to 6 give -1, which callers must test before using the result as an
    // index.
    EXPECT_EQ(SlotOfArea(0), -1);
    EXPECT_EQ(SlotOfArea(7), -1);
}

TEST(SmallnineRecords, StartSeatFollowsTheKeyCard)
{
    struct Case {
        BYTE key, seat;
    };
    // Except for 0x31, the expected seats equal the low digit less one, modulo 4: 0x18 gives 7 mod
    // 4 = 3 and 0x0D gives 12 mod 4 = 0. 0x31 gives 1 although 0x01 and 0x21 give 0. The key is
    // printed as an int because a BYTE would print as a character.
    for (const Case& c : {Case{0x31, 1}, {0x01, 0}, {0x21, 0}, {0x05, 0}, {0x18, 3}, {0x0D, 0}, {0x02, 1}})
        EXPECT_EQ(GetStartSeat(c.key), c.seat) << int(c.key);
}

TEST(SmallnineRecords, GameSetFileGivesTheBetSoundInterval)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "smallnine_gameset_test";
    std::filesystem::create_directories(folder);
    // The skin folder is handed over with its closing slash.
    const std::string folderText = folder.string() + "/";
    const CString skin(std::u16string(folderText.begin(), folderText.end()).c_str());
    // A file left by an interrupted run would hide the default of 50; removing a file that does
    // not exist is no error.
    std::filesystem::remove(folder / "GameSet.ini");
    EXPECT_EQ(ReadMinIntervalTime(skin), 50);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read.
    std::ofstream(folder / "GameSet.ini") << "[GameSet]\nMinIntervalTime=120\n";
    EXPECT_EQ(ReadMinIntervalTime(skin), 120);
    // Opening the file again empties it first. The key now stands under another section and must
    // not count, and going from 120 back to 50 shows that the file is read again on each call.
    std::ofstream(folder / "GameSet.ini") << "[Other]\nMinIntervalTime=120\n";
    EXPECT_EQ(ReadMinIntervalTime(skin), 50);
    std::filesystem::remove_all(folder);
}
