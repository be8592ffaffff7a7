// The stud records: each server record read from bytes written from its
// table, refused at any other size and with chairs, counts or card bytes
// the game cannot have; the client's requests byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StudRecordBytes.h"
#include "StudRecords.h"

namespace {

using namespace stud;
using studbytes::Bytes;
using studbytes::put;

TEST(StudRecords, RoundStartReadsEveryField)
{
    // The builder fills every field with a distinct value, so a reader that swaps two fields or
    // reads at a wrong offset fails here.
    Bytes b = studbytes::roundStart();
    // The byte at offset 48 is set to 7 rather than 1: showAll must come out true for a nonzero
    // value, not just for 1.
    put(b, 48, 7, 1);
    auto r = ReadRoundStart(b.data(), b.size());
    ASSERT_TRUE(r);
    // A card byte holds the colour in its high four bits and the value in its low four: 0x2D is
    // colour 2, value 13, and 0x3A is colour 3, value 10. The array index is the chair.
    EXPECT_EQ(r->firstCards, (std::array<BYTE, 4>{0x01, 0x12, 0x2D, 0x3A}));
    EXPECT_EQ(r->secondCards, (std::array<BYTE, 4>{0x05, 0x16, 0x27, 0x38}));
    EXPECT_EQ(r->currentChair, 1);
    EXPECT_EQ(r->maxScore, 4000);
    EXPECT_EQ(r->followAmount, 30);
    EXPECT_EQ(r->cellScore, 25);
    EXPECT_EQ(r->turnMaximum, 2000);
    EXPECT_TRUE(r->showAll);
}

TEST(StudRecords, BetFoldDealEndAndLockReadEveryField)
{
    // The negative bet checks that the sign survives, and the follow amount has eight different
    // bytes, so a lost or swapped byte shows.
    Bytes bet = studbytes::betNotice(3, 0, -5, 0x0102030405060708ll);
    auto b = ReadBetNotice(bet.data(), bet.size());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->betChair, 3);
    EXPECT_EQ(b->nextChair, 0);
    EXPECT_EQ(b->roundBet, -5);
    EXPECT_EQ(b->followAmount, 0x0102030405060708ll);

    // The amount does not fit in 32 bits, so a reader that cuts the score short fails.
    Bytes fold = studbytes::foldNotice(1, 987654321012ll);
    auto f = ReadFoldNotice(fold.data(), fold.size());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->foldChair, 1);
    EXPECT_EQ(f->maxScore, 987654321012ll);

    // The arguments are cards per chair, first chair, current chair and maximum score. The two
    // chairs differ, so mixing them up is caught.
    Bytes deal = studbytes::dealNotice(2, 1, 0, 3500);
    auto d = ReadDealNotice(deal.data(), deal.size());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->maxScore, 3500);
    EXPECT_EQ(d->currentChair, 0);
    EXPECT_EQ(d->firstChair, 1);
    EXPECT_EQ(d->cardsPerChair, 2);
    // Chair 0 expects 0x11 and 0x21, chair 3 expects 0x14 and 0x24: the row is the chair, the
    // column the card's place in the deal.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(d->cards[c][0], 0x10 + c + 1);
        EXPECT_EQ(d->cards[c][1], 0x20 + c + 1);
    }

    Bytes end = studbytes::roundEnd(-200, 500, -300, 0);
    auto e = ReadRoundEnd(end.data(), end.size());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->tax, 15);
    EXPECT_EQ(e->scoreChanges, (std::array<std::int64_t, 4>{-200, 500, -300, 0}));
    // Chair 3's 0x00 is a card back and has to pass the card check, unlike a zero value in another
    // colour.
    EXPECT_EQ(e->firstCards, (std::array<BYTE, 4>{0x01, 0x12, 0x2D, 0x00}));

    for (bool locked : {false, true}) {
        Bytes lock = studbytes::lockState(locked);
        auto l = ReadLockState(lock.data(), lock.size());
        ASSERT_TRUE(l);
        EXPECT_EQ(l->locked, locked);
    }
}

TEST(StudRecords, ScenesReadEveryField)
{
    // The lock byte is 3, and locked must still read as true.
    Bytes free = studbytes::freeScene(-7000, 1, 3);
    auto f = ReadFreeScene(free.data(), free.size());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cellScore, -7000);
    EXPECT_EQ(f->decimalMode, 1);
    EXPECT_TRUE(f->locked);

    Bytes play = studbytes::playScene(1);
    // The bytes at offsets 0 and 128 are set by hand because playScene is given just the current
    // chair here; they feed decimalMode and showHandDeclared.
    put(play, 0, 1, 1);
    put(play, 128, 1, 1);
    auto p = ReadPlayScene(play.data(), play.size());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->decimalMode, 1);
    EXPECT_EQ(p->currentChair, 1);
    EXPECT_EQ(p->playing, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(p->cardCounts, (std::array<BYTE, 4>{2, 3, 4, 5}));
    // All five card places are compared, although chair 0 holds two cards: the reader passes on
    // the bytes past a chair's count as well. Chair 3's last card is 0x30 + 5 = 0x35.
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(p->cards[c][k], (c << 4) + k + 1) << "chair " << c << " card " << k;
        EXPECT_EQ(p->roundBets[c], 10 * (c + 1));
        EXPECT_EQ(p->earlierTotals[c], 100 * (c + 1));
    }
    EXPECT_EQ(p->cellScore, 25);
    EXPECT_EQ(p->maxScore, 4000);
    EXPECT_EQ(p->followAmount, 40);
    EXPECT_EQ(p->turnMaximum, 2000);
    EXPECT_TRUE(p->showHandDeclared);
}

// Whether a reader takes the bytes.
using Reader = std::function<bool(const Bytes&)>;
// The readers return optionals of different record types. Wrapping each one and keeping just
// whether it has a value lets them share one parameter table. The reader is captured by value, so
// the result outlives this call.
template <typename Read> Reader accepts(Read read)
{
    return [read](const Bytes& b) { return read(b.data(), b.size()).has_value(); };
}

struct SizeCase {
    // Becomes the end of the test's name, so it must be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    // A function rather than ready bytes, so the record is built when the test runs.
    std::function<Bytes()> record;
    Reader reader;
};

class StudRecordSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StudRecordSizes, OnlyTheExactSizeIsRead)
{
    const SizeCase& param = GetParam();
    Bytes exact = param.record();
    // Must hold first: if the builder's record were refused at its own size, the refusals below,
    // and those of the hostile cases, would prove nothing.
    ASSERT_TRUE(param.reader(exact));
    Bytes shorter(exact.begin(), exact.end() - 1);
    EXPECT_FALSE(param.reader(shorter));
    Bytes longer = exact;
    longer.push_back(0);
    EXPECT_FALSE(param.reader(longer));
    // An empty container may give a null data pointer, so a reader has to check the size before it
    // touches the bytes.
    EXPECT_FALSE(param.reader(Bytes{}));
}

// The number in a name is a label; the test takes the size from the built record. When a record's
// layout changes, change the name too.
INSTANTIATE_TEST_SUITE_P(
    Records, StudRecordSizes,
    ::testing::Values(SizeCase{"RoundStart56", [] { return studbytes::roundStart(); }, accepts(ReadRoundStart)},
                      SizeCase{"BetNotice40", [] { return studbytes::betNotice(); }, accepts(ReadBetNotice)},
                      SizeCase{"FoldNotice16", [] { return studbytes::foldNotice(); }, accepts(ReadFoldNotice)},
                      SizeCase{"DealNotice32", [] { return studbytes::dealNotice(); }, accepts(ReadDealNotice)},
                      SizeCase{"RoundEnd48", [] { return studbytes::roundEnd(); }, accepts(ReadRoundEnd)},
                      SizeCase{"LockState4", [] { return studbytes::lockState(true); }, accepts(ReadLockState)},
                      SizeCase{"FreeScene16", [] { return studbytes::freeScene(); }, accepts(ReadFreeScene)},
                      SizeCase{"PlayScene136", [] { return studbytes::playScene(); }, accepts(ReadPlayScene)}),
    [](const auto& info) { return std::string(info.param.name); });

// These records keep the right size and carry a bad value, so the refusal has to come from the
// content checks.
struct HostileCase {
    const char* name;
    std::function<Bytes()> record;
    Reader reader;
};

// Takes its record by value and returns the changed copy, so calls can be nested to change several
// fields.
Bytes patched(Bytes b, std::size_t offset, std::uint64_t value, std::size_t width)
{
    put(b, offset, value, width);
    return b;
}

class StudHostileRecords : public ::testing::TestWithParam<HostileCase> {};

TEST_P(StudHostileRecords, AreRefused)
{
    EXPECT_FALSE(GetParam().reader(GetParam().record()));
}

// Offsets pick one chair's byte. In the round start, first cards begin at 0 and second cards at
// 32, so 35 is chair 3's second card. In the deal, cards begin at 13 with two per chair: 15 is
// chair 1's first, 20 is 13 + 3 * 2 + 1, chair 3's second. 0xFFFF is refused for the chair that
// bets or folds, since somebody must have acted.
INSTANTIATE_TEST_SUITE_P(
    Records, StudHostileRecords,
    ::testing::Values(
        HostileCase{"StartCurrentChair4", [] { return patched(studbytes::roundStart(), 4, 4, 2); },
                    accepts(ReadRoundStart)},
        HostileCase{"StartFirstCardValue14", [] { return patched(studbytes::roundStart(), 2, 0x0E, 1); },
                    accepts(ReadRoundStart)},
        HostileCase{"StartSecondCardColour4", [] { return patched(studbytes::roundStart(), 35, 0x41, 1); },
                    accepts(ReadRoundStart)},
        HostileCase{"StartSecondCardValue0", [] { return patched(studbytes::roundStart(), 33, 0x10, 1); },
                    accepts(ReadRoundStart)},
        HostileCase{"BetChair4", [] { return studbytes::betNotice(4, 1); }, accepts(ReadBetNotice)},
        HostileCase{"BetChairNone", [] { return studbytes::betNotice(0xFFFF, 1); }, accepts(ReadBetNotice)},
        HostileCase{"BetNextChair9", [] { return studbytes::betNotice(1, 9); }, accepts(ReadBetNotice)},
        HostileCase{"FoldChair4", [] { return studbytes::foldNotice(4); }, accepts(ReadFoldNotice)},
        HostileCase{"FoldChairNone", [] { return studbytes::foldNotice(0xFFFF); }, accepts(ReadFoldNotice)},
        HostileCase{"DealCount0", [] { return studbytes::dealNotice(0); }, accepts(ReadDealNotice)},
        HostileCase{"DealCount3", [] { return studbytes::dealNotice(3); }, accepts(ReadDealNotice)},
        HostileCase{"DealFirstChair4", [] { return studbytes::dealNotice(1, 4); }, accepts(ReadDealNotice)},
        HostileCase{"DealCurrentChair5", [] { return studbytes::dealNotice(1, 0, 5); }, accepts(ReadDealNotice)},
        HostileCase{"DealCardValue15", [] { return patched(studbytes::dealNotice(1), 15, 0x1F, 1); },
                    accepts(ReadDealNotice)},
        HostileCase{"DealSecondCardBadWhenTwo", [] { return patched(studbytes::dealNotice(2), 20, 0x50, 1); },
                    accepts(ReadDealNotice)},
        HostileCase{"EndFirstCardColour5", [] { return patched(studbytes::roundEnd(), 43, 0x51, 1); },
                    accepts(ReadRoundEnd)},
        HostileCase{"PlayCurrentChair4", [] { return studbytes::playScene(4); }, accepts(ReadPlayScene)},
        HostileCase{"PlayCardCount6", [] { return patched(studbytes::playScene(), 9, 6, 1); },
                    accepts(ReadPlayScene)},
        HostileCase{"PlayCardValue0x0D_Colour7", [] { return patched(studbytes::playScene(), 13, 0x7D, 1); },
                    accepts(ReadPlayScene)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudRecords, UnusedBytesAndBackCardsAreAccepted)
{
    // A second card the deal does not hand out, or a card past a chair's
    // count, is not read; 0 and 255 are card backs.
    EXPECT_TRUE(accepts(ReadDealNotice)(patched(studbytes::dealNotice(1), 14, 0x77, 1)));
    // The cards begin at 12, five per chair, so this is chair 0's fifth card, beyond its count of
    // two.
    EXPECT_TRUE(accepts(ReadPlayScene)(patched(studbytes::playScene(), 12 + 4, 0x77, 1)));
    // Offset 33 takes 0 here, while the hostile cases have 0x10 refused at the same place.
    EXPECT_TRUE(accepts(ReadRoundStart)(patched(patched(studbytes::roundStart(), 0, 0xFF, 1), 33, 0, 1)));
    // Here 0xFFFF stands for no chair, which the current chair may be.
    EXPECT_TRUE(accepts(ReadRoundStart)(patched(studbytes::roundStart(), 4, 0xFFFF, 2)));
}

TEST(StudRequests, AreWrittenByteForByte)
{
    // The lowest byte goes first.
    EXPECT_EQ(BuildBetRequest(0x0102030405060708ll), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    // Negative amounts go out in two's complement, filling all eight bytes.
    EXPECT_EQ(BuildBetRequest(-2), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The flag is followed by a zero byte, then the chair in two bytes, low byte first.
    EXPECT_EQ(BuildLockRequest(true, 3), (Bytes{1, 0, 3, 0}));
    EXPECT_EQ(BuildLockRequest(false, kNoChair), (Bytes{0, 0, 0xFF, 0xFF}));
}

TEST(StudRecords, CardBytes)
{
    for (BYTE colour = 0; colour < 4; ++colour) {
        for (BYTE value = 1; value <= 13; ++value)
            EXPECT_TRUE(IsCardByte(BYTE(colour << 4 | value)));
        // Values 14 and 15 fit in the low four bits but are no cards, so 0x0E and 0x3F are
        // refused.
        EXPECT_FALSE(IsCardByte(BYTE(colour << 4 | 14)));
        EXPECT_FALSE(IsCardByte(BYTE(colour << 4 | 15)));
    }
    EXPECT_TRUE(IsCardByte(0));
    EXPECT_TRUE(IsCardByte(0xFF));
    // A zero value is a card back just in the whole byte 0; with colour 1 it is refused.
    EXPECT_FALSE(IsCardByte(0x10));
    EXPECT_FALSE(IsCardByte(0x41));
    // One below the card back 0xFF, to show that the exception covers that single byte and not the
    // high range.
    EXPECT_FALSE(IsCardByte(0xFE));
}

} // namespace
