// The mahjong game's records: each server record and scene is read at its
// offsets only at its exact size, values the table cannot hold are refused,
// and the client's requests carry their exact bytes.
#include <gtest/gtest.h>

#include <functional>

#include "MeldRecord.h"
#include "Protocol.h"
#include "RecordBytes.h"

using namespace mahjong;
using namespace mahjong_test;

namespace {

// Thirteen tiles, one short of the fourteen a round start can hold. Tests that need a full deal
// copy this hand and push one more tile. The flower swap takes it as it is: from offset 24 the
// tiles end at 36, and the record's last byte, 37, stays zero.
const std::vector<BYTE> kHand13 = {0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x31, 0x31, 0x35};

// The parsers return optionals of different types, so each case wraps its parser in a lambda that
// keeps only has_value(). That lets one loop drive them all. The size is written by hand in the
// table, not taken from the built record, so it also checks the record builders.
struct SizedReader {
    const char* name;
    std::size_t size;
    std::function<bool(const BYTE*, std::size_t)> accepts;
};

RecordBytes ValidRecordOf(std::size_t size)
{
    // Zeros fit every record but those whose chairs, tiles or values must be
    // set; those are filled in by the caller's table.
    return RecordBytes(size, 0);
}

} // namespace

// Each reader gets the same record four ways: whole, one byte longer, one byte shorter, and as a
// null pointer. The whole record must pass first, otherwise the three refusals would prove nothing
// about the size.
TEST(MahjongRecords, EveryRecordIsReadOnlyAtItsExactSize)
{
    // A new record needs a row here with its size and a builder giving values its parser accepts.
    // The play scene shows why zeros are not always enough: it needs a 1 at offset 4, and it takes
    // 0xFFFF in the chair fields at 8 and 18, a value the draw record refuses for its chair.
    const std::vector<std::pair<SizedReader, RecordBytes>> cases = {
        {{"round start", 32, [](auto d, auto s) { return ParseRoundStart(d, s).has_value(); }},
         RoundStartRecord(0, 0, {0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x31, 0x31, 0x35, 0x36}, 100)},
        {{"discard", 4, [](auto d, auto s) { return ParseDiscard(d, s).has_value(); }}, DiscardRecord(1, 0x05)},
        {{"draw", 4, [](auto d, auto s) { return ParseDraw(d, s).has_value(); }}, DrawRecord(0x05, 0, 1)},
        {{"ting", 2, [](auto d, auto s) { return ParseTingNotice(d, s).has_value(); }}, RecordBytes(2).u16(0, 1)},
        {{"offer", 4, [](auto d, auto s) { return ParseActionOffer(d, s).has_value(); }}, OfferRecord(0x08, 0x05)},
        {{"result", 6, [](auto d, auto s) { return ParseActionResult(d, s).has_value(); }},
         ResultRecord(0, 1, ActionPeng, 0x05)},
        {{"trustee", 4, [](auto d, auto s) { return ParseTrusteeNotice(d, s).has_value(); }},
         RecordBytes(4).u8(0, 1).u16(2, 0)},
        {{"flower swap", 38, [](auto d, auto s) { return ParseFlowerSwap(d, s).has_value(); }},
         RecordBytes(38, 0).tiles(24, kHand13)},
        {{"chip offer", 24, [](auto d, auto s) { return ParseChipOffer(d, s).has_value(); }},
         RecordBytes(24).u16(0, 1).i64(8, 50)},
        {{"round end", 728, [](auto d, auto s) { return ParseRoundEnd(d, s).has_value(); }}, ValidRecordOf(728)},
        {{"free scene", 8, [](auto d, auto s) { return ParseFreeScene(d, s).has_value(); }},
         RecordBytes(8, 0).u16(4, 0)},
        {{"play scene", 212, [](auto d, auto s) { return ParsePlayScene(d, s).has_value(); }},
         RecordBytes(212, 0).u8(4, 1).u16(8, 0xFFFF).u16(18, 0xFFFF)},
    };
    for (const auto& [reader, record] : cases) {
        SCOPED_TRACE(reader.name);
        // This assertion stops the test before the reader is handed a buffer whose length differs
        // from the one the table states.
        ASSERT_EQ(record.size(), reader.size);
        EXPECT_TRUE(reader.accepts(record.data(), record.size()));
        // The extra byte is a harmless zero, so a reader that only asked for enough bytes would
        // accept this copy and fail the check.
        std::vector<BYTE> longer = record.bytes();
        longer.push_back(0);
        EXPECT_FALSE(reader.accepts(longer.data(), longer.size()));
        // The buffer stays whole and only the stated size shrinks, so the refusal has to come from
        // the size argument.
        EXPECT_FALSE(reader.accepts(record.data(), record.size() - 1));
        // The size is right here, so the size check cannot be what refuses; the reader must test
        // the pointer before it reads.
        EXPECT_FALSE(reader.accepts(nullptr, reader.size));
    }
}

// Values are placed at literal offsets and mostly differ between neighbours and between the two
// chairs, so a shifted offset or swapped chairs shows up as a wrong number. When a record's layout
// changes, these offsets must change with the parser.
TEST(MahjongRecords, FieldsComeFromTheirOffsets)
{
    std::vector<BYTE> dealt = kHand13;
    dealt.push_back(0x37);
    // The arguments after the tiles are the base bet, the stack value and the wall chair value;
    // the fourteenth tile fills the last slot, tiles[13].
    const auto start = ParseRoundStart(RoundStartRecord(1, 1, dealt, 123456, 4, 2).data(), 32);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->stackValue, 4);
    EXPECT_EQ(start->wallChairValue, 2);
    EXPECT_EQ(start->banker, 1);
    EXPECT_EQ(start->current, 1);
    EXPECT_EQ(start->tiles[0], 0x01);
    EXPECT_EQ(start->tiles[13], 0x37);
    EXPECT_EQ(start->baseBet, 123456);

    const auto result = ParseActionResult(ResultRecord(1, 0, ActionChiCentre, 0x05).data(), 6);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->actor, 1);
    EXPECT_EQ(result->provider, 0);
    EXPECT_EQ(result->code, ActionChiCentre);
    EXPECT_EQ(result->centre, 0x05);

    RecordBytes swap(38);
    // The two flower counts are 16-bit values at 4 and 6. The flowers follow from 8, eight bytes
    // for each chair, so chair 1's begin at 16 and the hand at 8 + 2 * 8 = 24.
    swap.u8(2, ActionGang).u16(4, 2).u16(6, 0).tiles(8, {0x41, 0x45}).tiles(24, kHand13).u8(37, 0);
    const auto flowers = ParseFlowerSwap(swap.data(), swap.size());
    ASSERT_TRUE(flowers);
    EXPECT_EQ(flowers->mask, ActionGang);
    EXPECT_EQ(flowers->flowerCounts[0], 2);
    EXPECT_EQ(flowers->flowers[0][1], 0x45);
    EXPECT_EQ(flowers->flowers[1][0], 0); // past its count, not read
    EXPECT_EQ(flowers->tiles[12], 0x35);

    // The negative chip base shows that the 64-bit field at offset 8 is read as signed.
    const auto chips = ParseChipOffer(RecordBytes(24).u16(0, 0).i64(8, -7).u8(16, 0).data(), 24);
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->banker, 0);
    EXPECT_EQ(chips->chipBase, -7);
    EXPECT_FALSE(chips->watchOnly);

    RecordBytes end(728);
    // Each chair has fourteen tile bytes starting at 34, so chair 1's tiles begin at 34 + 14 = 48.
    // Its count of 2 stands at 33, beside chair 0's at 32.
    end.u16(4, 0).u8(6, 0x09).i32(8, 0).i32(12, 7).i32(24, -300).i32(28, 300).u8(32, 0).u8(33, 2).tiles(48, {0x09, 0x09});
    const auto ended = ParseRoundEnd(end.data(), end.size());
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->provider, 0);
    EXPECT_EQ(ended->winningTile, 0x09);
    EXPECT_EQ(ended->winKinds[1], 7);
    EXPECT_EQ(ended->scores[0], -300);
    EXPECT_EQ(ended->scores[1], 300);
    EXPECT_EQ(ended->tileCounts[1], 2);
    EXPECT_EQ(ended->tiles[1][1], 0x09);

    RecordBytes play(212);
    tagMeldRecord pung {ActionPeng, 0x33, 1, 0, 0};
    BYTE meld[6];
    WriteMeldRecord(pung, meld);
    // Discard counts stand at 21 and 22, with chair 0's discards from 23. The hand's count is at
    // 143 and its tiles start at 144. Meld counts are at 159 and 160. Melds start at 162, four of
    // six bytes for each chair, so chair 1's first lies at 162 + 4 * 6 = 186.
    play.i32(0, 5).u8(4, 2).u8(5, 3).u16(6, 1).u16(8, 0).u8(10, 0).u8(11, 0).u8(12, 0).u8(13, 1).u8(14, 40)
        .u8(15, 1).u8(16, 0).u16(18, 1).u8(20, 0x07).u8(21, 2).u8(22, 0).tiles(23, {0x31, 0x32})
        .u8(143, 2).tiles(144, {0x04, 0x04}).u8(158, 0).u8(159, 0).u8(160, 1)
        .tiles(162 + 4 * 6, std::vector<BYTE>(meld, meld + 6));
    const auto scene = ParsePlayScene(play.data(), play.size());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->banker, 1);
    EXPECT_EQ(scene->current, 0);
    EXPECT_EQ(scene->ready[1], 1);
    EXPECT_EQ(scene->tilesLeft, 40);
    EXPECT_EQ(scene->trustee[0], 1);
    EXPECT_EQ(scene->lastDiscardChair, 1);
    EXPECT_EQ(scene->lastDiscardTile, 0x07);
    EXPECT_EQ(scene->discards[0][1], 0x32);
    EXPECT_EQ(scene->hand[1], 0x04);
    EXPECT_EQ(scene->meldCounts[1], 1);
    EXPECT_EQ(scene->melds[1][0].centre, 0x33);
    EXPECT_EQ(scene->melds[1][0].provider, 0);
}

TEST(MahjongRecords, ValuesTheTableCannotHoldAreRefused)
{
    std::vector<BYTE> badTile = kHand13;
    badTile[4] = 0x4A;
    std::vector<BYTE> dealt = kHand13;
    dealt.push_back(0x36);
    // Each row spoils one value in a record that would otherwise pass. The play scene rows start
    // from the base accepted in the size test, so the one added field causes the refusal. A chow
    // left of 0x08 would run 0x08, 0x09, 0x0A, and 0x0A is no tile, as the offer row shows. The
    // last row counts one meld for chair 0 while its six bytes are still zero.
    const std::vector<std::pair<const char*, bool>> refusals = {
        {"a stack value of 0", ParseRoundStart(RoundStartRecord(0, 0, dealt, 1, 0).data(), 32).has_value()},
        {"a banker of chair 2", ParseRoundStart(RoundStartRecord(2, 0, dealt, 1).data(), 32).has_value()},
        {"a dealt tile 0x4A", ParseRoundStart(RoundStartRecord(0, 0, badTile, 1).data(), 32).has_value()},
        {"a discard of tile 0", ParseDiscard(DiscardRecord(0, 0).data(), 4).has_value()},
        {"a discard by chair 7", ParseDiscard(DiscardRecord(7, 0x05).data(), 4).has_value()},
        {"a draw for no chair", ParseDraw(DrawRecord(0x05, 0, 0xFFFF).data(), 4).has_value()},
        {"an offer of tile 0x0A", ParseActionOffer(OfferRecord(0x08, 0x0A).data(), 4).has_value()},
        {"a chow left of 0x08", ParseActionResult(ResultRecord(0, 1, ActionChiLeft, 0x08).data(), 6).has_value()},
        {"a result code 0x03", ParseActionResult(ResultRecord(0, 1, 0x03, 0x05).data(), 6).has_value()},
        {"a result by chair 2", ParseActionResult(ResultRecord(2, 1, ActionPeng, 0x05).data(), 6).has_value()},
        {"nine flowers", ParseFlowerSwap(RecordBytes(38, 0).u16(4, 9).tiles(24, kHand13).data(), 38).has_value()},
        {"a flower swap with a number tile as flower",
         ParseFlowerSwap(RecordBytes(38, 0).u16(4, 1).u8(8, 0x05).tiles(24, kHand13).data(), 38).has_value()},
        {"fifteen tiles at the round's end", ParseRoundEnd(RecordBytes(728, 0).u8(32, 15).data(), 728).has_value()},
        {"a provider of chair 3", ParseRoundEnd(RecordBytes(728, 0).u16(4, 3).data(), 728).has_value()},
        {"a free scene banker of chair 5", ParseFreeScene(RecordBytes(8, 0).u16(4, 5).data(), 8).has_value()},
        {"five melds in the play scene",
         ParsePlayScene(RecordBytes(212, 0).u8(4, 1).u16(8, 0xFFFF).u16(18, 0xFFFF).u8(159, 5).data(), 212).has_value()},
        {"fifteen concealed tiles in the play scene",
         ParsePlayScene(RecordBytes(212, 0).u8(4, 1).u16(8, 0xFFFF).u16(18, 0xFFFF).u8(143, 15).data(), 212).has_value()},
        {"56 discards in the play scene",
         ParsePlayScene(RecordBytes(212, 0).u8(4, 1).u16(8, 0xFFFF).u16(18, 0xFFFF).u8(21, 56).data(), 212).has_value()},
        {"73 tiles left in the play scene",
         ParsePlayScene(RecordBytes(212, 0).u8(4, 1).u16(8, 0xFFFF).u16(18, 0xFFFF).u8(14, 73).data(), 212).has_value()},
        {"an empty meld within the play scene's count",
         ParsePlayScene(RecordBytes(212, 0).u8(4, 1).u16(8, 0xFFFF).u16(18, 0xFFFF).u8(159, 1).data(), 212).has_value()},
    };
    // EXPECT lets the loop go on after a failure, so a single run names every value that was
    // wrongly accepted.
    for (const auto& [what, accepted] : refusals)
        EXPECT_FALSE(accepted) << what;
}

TEST(MahjongRecords, RequestsCarryTheirExactBytes)
{
    EXPECT_EQ(BuildDiscardRequest(0x35), (std::vector<BYTE> {0x35}));
    EXPECT_EQ(BuildActionRequest(ActionPeng, 0x05), (std::vector<BYTE> {0x08, 0x05}));
    EXPECT_EQ(BuildActionRequest(0, 0), (std::vector<BYTE> {0, 0}));
    EXPECT_EQ(BuildTrusteeRequest(true), (std::vector<BYTE> {1}));
    EXPECT_EQ(BuildTrusteeRequest(false), (std::vector<BYTE> {0}));
    EXPECT_EQ(BuildFlowerRequest(0x43), (std::vector<BYTE> {0x43}));
    // The choice fills the first byte and seven zero bytes pad it, so the amount starts at offset
    // 8. It is written low byte first: 0x0102030405 becomes 05 04 03 02 01 and then three zeros,
    // sixteen bytes in all.
    EXPECT_EQ(BuildChipChoice(1, 0x0102030405LL),
              (std::vector<BYTE> {1, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x04, 0x03, 0x02, 0x01, 0, 0, 0}));
}
