// The shared components' records and rules, without windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ApplicantList.h"
#include "BankRecords.h"
#include "BettingViewParts.h"
#include "ByteOrder.h"
#include "CardControlLogic.h"
#include "FilePaths.h"
#include "GameClientText.h"
#include "MD5Encrypt.h"
#include "MoneyText.h"
#include "PostedBet.h"

namespace {

// Switches FormatMoney to thousandths for one scope. The destructor writes 0 rather than the
// earlier value, so a failed assertion cannot leave the flag set for later tests, but an inner
// ScaleFlag would also switch off the outer one.
struct ScaleFlag {
    explicit ScaleFlag(BYTE value) { g_moneyScaleFlag = value; }
    ~ScaleFlag() { g_moneyScaleFlag = 0; }
};

// Both ways of writing an amount are checked from one table. Plain amounts take a comma every four
// digits from the right, so 123456789 gives 1,2345,6789. Thousandths are cut and not rounded, so
// 1999 gives 1.99, and they carry no commas. The sign survives a whole part of 0: -123 gives
// -0.12.
TEST(FormatMoney, GroupsOfFourAndThousandths)
{
    const struct {
        std::int64_t amount;
        const WCHAR* plain;
        const WCHAR* thousandths;
    } cases[] = {
        {0, u"0", u"0"},
        {1, u"1", u"0.00"},
        {5, u"5", u"0.00"},
        {999, u"999", u"0.99"},
        {1000, u"1000", u"1.00"},
        {1999, u"1999", u"1.99"},
        {10000, u"1,0000", u"10.00"},
        {10001, u"1,0001", u"10.00"},
        {100000000, u"1,0000,0000", u"100000.00"},
        {123456789, u"1,2345,6789", u"123456.78"},
        {-123, u"-123", u"-0.12"},
        {-1500, u"-1500", u"-1.50"},
        {-10000, u"-1,0000", u"-10.00"},
        {9223372036854775807LL, u"922,3372,0368,5477,5807", u"9223372036854775.80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMoney(c.amount), CString(c.plain)) << c.amount;
        // Declared after the plain check and gone at the end of the pass, so the next amount is
        // again formatted plain first.
        ScaleFlag scaled(1);
        EXPECT_EQ(FormatMoney(c.amount), CString(c.thousandths)) << c.amount << " in thousandths";
    }
}

// The order is 88 bytes: the first argument at 0, the password digest at 4, the deposit flag at
// 70, a zero byte at 71, the amount at 72 and eight zero bytes from 80.
TEST(BankRecords, OrderLayout)
{
    tagBankInput input{};
    const std::u16string typed = u"abcdefghijklmnopqrstuvwxyz0123456789ABCD";   // 40 characters
    // Only 31 of the 40 characters go into the field, and the expected digest below is taken of
    // the same 31. The two limits have to change together.
    for (std::size_t i = 0; i < 31; ++i)
        input.szPassword[i] = typed[i];
    // Eight different bytes, so a shifted field or a swapped byte order reads back as another
    // number.
    input.lAmount = 0x0102030405060708LL;
    input.cbWithdraw = 1;
    const std::vector<BYTE> order = BuildBankOrder(0xAABBCCDD, input);
    // Fatal, because the reads below go up to byte 87 of the order.
    ASSERT_EQ(order.size(), 88u);
    EXPECT_EQ(ReadU32(order.data(), 0), 0xAABBCCDDu);
    WCHAR digest[CMD5Encrypt::kResultLength];
    CMD5Encrypt::EncryptData(typed.substr(0, 31).c_str(), digest);
    // 33 units of two bytes from offset 4 end at 4 + 66 = 70, exactly where the deposit flag
    // stands.
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(ReadU16(order.data(), 4 + 2 * i), WORD(digest[i])) << i;
    EXPECT_EQ(order[70], 0) << "a withdrawal is not a deposit";
    EXPECT_EQ(order[71], 0);
    EXPECT_EQ(ReadI64(order.data(), 72), 0x0102030405060708LL);
    for (int i = 80; i < 88; ++i)
        EXPECT_EQ(order[i], 0);
    // The flag on the wire is the opposite of cbWithdraw: 1 is sent as 0, and 0 as 1.
    input.cbWithdraw = 0;
    EXPECT_EQ(BuildBankOrder(1, input)[70], 1);
}

// The reply holds the user at 0, the result at 4, 256 message units from 8 to 519, the cash at 520
// and the bank balance at 528.
TEST(BankRecords, ReplyIsReadOnlyAtItsSize)
{
    // Filled with 0xEE, so a field read from the wrong place does not pass as a zero.
    std::vector<BYTE> reply(552, 0xEE);
    WriteU32(reply.data(), 0, 7001);
    WriteU32(reply.data(), 4, 0);
    const std::u16string text = u"存款成功";
    for (std::size_t i = 0; i < text.size(); ++i)
        WriteU16(reply.data(), 8 + 2 * i, text[i]);
    // The NUL is needed here: the 0xEE bytes behind the four characters would otherwise be read as
    // more text.
    WriteU16(reply.data(), 8 + 2 * text.size(), 0);
    WriteI64(reply.data(), 520, 500);
    WriteI64(reply.data(), 528, -7);
    const auto read = ParseBankReply(reply.data(), reply.size());
    // Fatal, since the result is dereferenced from here on.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, 7001u);
    EXPECT_EQ(read->result, 0u);
    EXPECT_EQ(read->message, CString(text.c_str()));
    EXPECT_EQ(read->cash, 500);
    EXPECT_EQ(read->bank, -7);
    // Only exactly 552 bytes are a reply. The vector has no 553rd byte, so the size has to be
    // refused before anything is read by it.
    EXPECT_FALSE(ParseBankReply(reply.data(), 551));
    EXPECT_FALSE(ParseBankReply(reply.data(), 553));

    // A message without its NUL is read to its 256 characters only.
    for (int i = 0; i < 256; ++i)
        WriteU16(reply.data(), 8 + 2 * i, u'x');
    // The 256th unit ends at byte 520, where the cash begins. A reader still looking for the NUL
    // would take the amounts as text.
    EXPECT_EQ(ParseBankReply(reply.data(), reply.size())->message.GetLength(), 256);
}

TEST(BankRecords, AmountTextAndChecks)
{
    // Reading stops at the first character that is not a digit, so "12a3" is 12, and no digits
    // give 0. Twenty nines do not fit 64 bits and stop at the largest value instead of wrapping.
    const struct {
        const WCHAR* text;
        std::int64_t value;
    } amounts[] = {{u"", 0}, {u"0", 0}, {u"123", 123}, {u"12a3", 12}, {u"9999999999999999", 9999999999999999LL},
                   {u"99999999999999999999", 9223372036854775807LL}};
    for (const auto& a : amounts)
        EXPECT_EQ(ParseAmountText(a.text), a.value);

    // Copies up to the NUL or 31 units, whichever comes first; the zeroed struct makes an empty
    // password all zeros.
    auto input = [](BYTE withdraw, std::int64_t amount, const WCHAR* password) {
        tagBankInput in{};
        in.cbWithdraw = withdraw;
        in.lAmount = amount;
        for (int i = 0; password[i] && i < 31; ++i)
            in.szPassword[i] = password[i];
        return in;
    };
    // The rows are judged against a bank balance of 100 and cash of 50. A withdrawal is checked
    // for its password first and then against the bank. A deposit needs no password and is checked
    // against the cash.
    const struct {
        tagBankInput in;
        BankRefusal refusal;
    } checks[] = {
        {input(1, 100, u"pw"), BankRefusal::None},       // exactly the bank balance
        {input(1, 101, u"pw"), BankRefusal::OverBank},
        {input(1, 1, u""), BankRefusal::NoPassword},
        {input(1, 500, u""), BankRefusal::NoPassword},   // the password is asked first
        {input(0, 50, u""), BankRefusal::None},          // exactly the cash
        {input(0, 51, u""), BankRefusal::OverCash},
        {input(0, 0, u""), BankRefusal::None},           // an empty amount is 0
    };
    for (const auto& c : checks)
        EXPECT_EQ(CheckBankInput(c.in, 100, 50), c.refusal);
    EXPECT_EQ(BankRefusalText(BankRefusal::OverBank, 20025), CString(u"[提示]:您没有这么多银行存款供取出!"));
}

// A posted bet is read whole: the area and the amount as they arrived, each
// checked against what a click on the table could have made before either
// is narrowed.
TEST(PostedBet, OnlyWhatAClickCouldMakeGoesOn)
{
    // 10000 is a listed chip above the room's 5000, and 0 and -100 are listed too. Their refusal
    // therefore comes from the limit and the sign, not from being absent from the list.
    static constexpr std::int64_t kChips[] = {100, 1000, 10000, 0, -100};
    // Builds a table where areas 1 to 4 offer the same chips and every other area offers nothing.
    const auto table = [&](bool open, std::optional<std::int64_t> allIn) {
        TableBetting betting;
        betting.open = open;
        // The captures are copies because clickOn is called after this lambda has returned. It
        // takes a BYTE, so the width of the area has to be checked before the call: 0x101 narrowed
        // would be area 1.
        betting.clickOn = [=](BYTE area) -> std::optional<AreaClickBets> {
            if (area < 1 || area > 4)
                return std::nullopt;
            return AreaClickBets{kChips, 5000, allIn};
        };
        return betting;
    };
    // The wide rows carry a valid value in their low bits: 0x101 ends in byte 1, 0x100000001 in a
    // 32-bit 1, and 2^32 + 1000 in 1000. Narrowing before checking would accept them all. The
    // all-in amount need not be a chip and may be negative, but it has to match exactly and not be
    // 0. The 64-bit rows rely on WPARAM and LPARAM being that wide.
    const struct {
        const char* what;
        bool open;
        std::optional<std::int64_t> allIn;
        WPARAM area;
        LPARAM amount;
        std::optional<PostedBet> bet;
    } cases[] = {
        {"a chip on an area", true, {}, 2, 1000, PostedBet{2, 1000}},
        {"the first and the last area", true, {}, 4, 100, PostedBet{4, 100}},
        {"betting closed", false, {}, 2, 1000, {}},
        {"no such area", true, {}, 5, 1000, {}},
        {"area code of nothing", true, {}, 0, 1000, {}},
        {"an area wider than a byte", true, {}, 0x101, 1000, {}},
        {"an area past 32 bits", true, {}, WPARAM(0x100000001), 1000, {}},
        {"no chip is worth 1", true, {}, 2, 1, {}},
        {"an amount past 32 bits", true, {}, 2, LPARAM((std::int64_t(1) << 32) + 1000), {}},
        {"a chip above the room", true, {}, 2, 10000, {}},
        {"a chip of nothing", true, {}, 2, 0, {}},
        {"a negative chip", true, {}, 2, -100, {}},
        {"the largest amount", true, {}, 2, LPARAM(INT64_MAX), {}},
        {"the all-in amount", true, 4321, 3, 4321, PostedBet{3, 4321}},
        {"a negative all-in amount", true, -700, 3, -700, PostedBet{3, -700}},
        {"the all-in amount on no area", true, 4321, 7, 4321, {}},
        {"the all-in amount, betting closed", false, 4321, 3, 4321, {}},
        {"an all-in of nothing", true, 0, 3, 0, {}},
        {"next to the all-in amount", true, 4321, 3, 4320, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BetAClickCouldMake(c.area, c.amount, table(c.open, c.allIn)), c.bet) << c.what;
}

TEST(GameText, FromTheFileOrTheBuiltInText)
{
    // Has to come before the file is written. The lookups further down then also show that a
    // missing file is not remembered for the rest of the process.
    EXPECT_EQ(GetGameText(20025, u"存取数量", u"存取数量："), CString(u"存取数量：")) << "no file: the built-in text";

    // The file is this test's only: its keys are its own, so other tests of
    // the folder see their built-in texts.
    std::filesystem::create_directories(NativePath(GetProgramFolder() + u"images"));
    const std::string file = NativePath(GetProgramFolder() + u"images\\gameclienttext.ini");
    {
        // The inner block closes the stream, so the text is on disk before GetGameText looks for
        // it.
        std::ofstream out(file);
        out << "[20025]\ngameframe_test_key=from the file\n[10034]\ngameframe_other_key=another game\n";
    }
    EXPECT_EQ(GetGameText(20025, u"gameframe_test_key", u"built in"), CString(u"from the file"));
    EXPECT_EQ(GetGameText(20025, u"gameframe_other_key", u"built in"), CString(u"built in"))
        << "another section's key is not this game's";
    EXPECT_EQ(GetGameText(10034, u"gameframe_other_key", u"built in"), CString(u"another game"));
    // The EXPECT checks above do not leave the test when they fail, so the file is removed then
    // too and later tests get their built-in texts.
    std::filesystem::remove(file);
}

// Add, Update and Remove find a row by its name without regard to letter case, and rows close up
// when one is removed.
TEST(ApplicantList, RowsByNicknameIgnoringCase)
{
    ApplicantList list;
    list.Add({u"Alice", 100, 0});
    // The second Add is dropped whole: the row keeps the money 100 and the mark 0 of the first.
    list.Add({u"ALICE", 999, 1});
    ASSERT_EQ(list.Count(), 1) << "the same name in other letter case is the same row";
    EXPECT_EQ(list.At(0).money, CString(u"100"));
    EXPECT_EQ(list.At(0).mark, CString(u"0"));
    list.Add({u"bob", 0, 1});
    EXPECT_EQ(list.At(1).money, CString(u"0"));
    EXPECT_EQ(list.At(1).mark, CString(u"1"));
    list.Update({u"BOB", 20000, 0});
    EXPECT_EQ(list.At(1).money, CString(u"2,0000"));
    EXPECT_EQ(list.At(1).mark, CString(u"1")) << "an update keeps the mark";
    // An unknown name is neither added by Update nor an error for Remove, so two rows stay.
    list.Update({u"nobody", 5, 0});
    list.Remove(u"nobody");
    EXPECT_EQ(list.Count(), 2);
    list.Remove(u"alice");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).name, CString(u"bob"));
}

// DrawEnd is the first visible row plus the rows shown, but no more than the count. Drawing runs
// from FirstRow up to, not including, DrawEnd.
TEST(ApplicantList, ScrollingFiveAtATime)
{
    ApplicantList list;
    for (int i = 0; i < 7; ++i)
        list.Add({CString(std::u16string(1, char16_t(u'a' + i)).c_str()), i, 0});
    EXPECT_FALSE(list.ScrollUp());
    // Seven rows with five shown leave 7 - 5 = 2 steps down, so the third is refused.
    EXPECT_TRUE(list.ScrollDown());
    EXPECT_TRUE(list.ScrollDown());
    EXPECT_FALSE(list.ScrollDown());
    EXPECT_EQ(list.FirstRow(), 2);
    EXPECT_EQ(list.DrawEnd(), 7) << "rows 2 to 6 are drawn";
    // Clear leaves the scroll position at 2. With no rows DrawEnd is 0, below FirstRow, so a
    // drawing loop has nothing to do.
    list.Clear();
    EXPECT_EQ(list.FirstRow(), 2);
    EXPECT_EQ(list.DrawEnd(), 0) << "nothing is drawn";
    list.Add({u"x", 1, 0});
    list.Add({u"y", 1, 0});
    list.Add({u"z", 1, 0});
    // The view still starts at row 2, so of the three new rows only "z" would be drawn until the
    // list is scrolled up.
    EXPECT_EQ(list.DrawEnd(), 3);
    EXPECT_TRUE(list.ScrollUp());
    EXPECT_EQ(list.FirstRow(), 1);

    ApplicantList threeRows(3);   // the small-nine and car-emblem views show three
    for (const WCHAR* name : {u"a", u"b", u"c", u"d"})
        threeRows.Add({name, 1, 0});
    EXPECT_TRUE(threeRows.ScrollDown());
    EXPECT_FALSE(threeRows.ScrollDown());
    EXPECT_EQ(threeRows.DrawEnd(), 4);
}

TEST(CardControlLogic, PlacesAndFaces)
{
    CardControlLogic cards;
    // 0xFF is the card that shows its back. It is fourth in the hand, which in reversed order is
    // position 5 - 1 - 3 = 1.
    const BYTE hand[] = {0x01, 0x1D, 0x22, 0xFF, 0x3A};
    ASSERT_TRUE(cards.SetCards(hand, 5));
    // A negative count is refused and the five cards already set stay.
    EXPECT_FALSE(cards.SetCards(hand, -1));
    EXPECT_EQ(cards.Count(), 5);
    // Reversed by default: position 0 shows the last card.
    EXPECT_EQ(cards.ShownCard(0), 0x3A);
    EXPECT_TRUE(cards.ShowsBack(1));
    cards.m_reverseOrder = 0;
    EXPECT_EQ(cards.ShownCard(0), 0x01);

    cards.m_coverX = 10;
    cards.m_coverY = 30;
    for (int i = 0; i < 5; ++i) {
        // Neighbouring cards lie 19 + m_coverX apart, here 29, starting at 30. m_coverY is added
        // to the top of the second card only: 10 + 30 = 40.
        const CRect r = cards.CardRect(i, 70, 95);
        EXPECT_EQ(r.left, 30 + i * 29);
        EXPECT_EQ(r.top, i == 1 ? 40 : 10) << "only the second card moves down";
        EXPECT_EQ(r.Width(), 70);
    }
}

// Drawing each card's uncovered parts in order gives every pixel the card a
// whole-card drawing in order would leave there, each pixel drawn once.
TEST(CardControlLogic, EachPixelIsDrawnOnceFromTheTopmostCardOverIt)
{
    struct Layout {
        int count;
        int coverX;
        int coverY;
        const char* name;
    };
    // With 19 pixels plus coverX between cards 20 wide, -17 leaves 2 and a deep overlap, 0 an
    // overlap of one pixel, and 25 leaves 44 and a gap. A coverY of 120 puts the second card at
    // 130, clear of the others, which end at 40.
    const Layout layouts[] = {
        {5, 0, 0, "open hand"},      {5, -17, 0, "covered stack"}, {5, 25, 50, "rubbed, second card down"},
        {3, -17, 120, "pulled clear"}, {1, 0, 0, "one card"},     {0, 0, 0, "no cards"},
    };
    constexpr int kWidth = 20, kHeight = 30;
    for (const Layout& layout : layouts) {
        CardControlLogic cards;
        const std::vector<BYTE> hand(std::size_t(layout.count), 0x01);
        cards.SetCards(hand.data(), layout.count);
        cards.m_coverX = layout.coverX;
        cards.m_coverY = layout.coverY;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const POINT at{x, y};
                int topmost = -1, drawnBy = -1, draws = 0;
                // Later cards lie over earlier ones, so the last card whose rectangle holds the
                // pixel is the topmost. The uncovered parts are counted separately, to be compared
                // with it.
                for (int i = 0; i < layout.count; ++i) {
                    if (cards.CardRect(i, kWidth, kHeight).PtInRect(at))
                        topmost = i;
                    for (const CRect& part : cards.UncoveredParts(i, kWidth, kHeight))
                        if (part.PtInRect(at)) {
                            drawnBy = i;
                            ++draws;
                        }
                }
                // Fatal, so a wrong layout reports its first bad pixel and not thousands. Where no
                // card lies, both are -1.
                ASSERT_EQ(drawnBy, topmost) << layout.name << " at " << x << "," << y;
                ASSERT_EQ(draws, topmost < 0 ? 0 : 1) << layout.name << " at " << x << "," << y;
            }
    }
}

// One rub from covering to release. Drags are measured from the pressed point and stop at 25
// across and 50 down, and Release puts the cards back to the covered -17 and 0.
TEST(CardControlLogic, TheRub)
{
    CardControlLogic cards;
    EXPECT_FALSE(cards.Press({40, 20})) << "an open hand cannot be rubbed";
    cards.SetCovered(true);
    EXPECT_EQ(cards.m_coverX, -17);
    EXPECT_TRUE(cards.m_handVisible);
    EXPECT_TRUE(cards.Press({40, 20}));
    auto step = cards.Drag({240, 20});
    EXPECT_TRUE(step.changed);
    EXPECT_EQ(cards.m_coverX, 25) << "200 pixels right spread only to 25";
    EXPECT_FALSE(step.revealed) << "no cards, nothing to tell";
    const BYTE two[] = {1, 2};
    cards.SetCards(two, 2);
    step = cards.Drag({240, 20});
    EXPECT_FALSE(step.changed);
    EXPECT_TRUE(step.revealed) << "each move that leaves a limit tells again";
    // 280 pixels down are cut to the limit of 50.
    step = cards.Drag({240, 300});
    EXPECT_EQ(cards.m_coverY, 50);
    EXPECT_TRUE(step.revealed);
    EXPECT_TRUE(cards.Release());
    EXPECT_EQ(cards.m_coverX, -17);
    EXPECT_EQ(cards.m_coverY, 0);
    EXPECT_FALSE(cards.Release());
    // Uncovering also locks dragging, which is why the open hand at the start refused Press.
    cards.SetCovered(false);
    EXPECT_TRUE(cards.m_dragLocked);
    EXPECT_FALSE(cards.m_handVisible);
}

// The test plays the timers itself: it calls SwingStep with the running timer and changes over
// when the result asks for the other one. At a pixel a step, 0 to -19 takes 19 steps and each of
// the three strokes between -19 and 18 takes 37, so 19 + 3 × 37 = 130.
TEST(CardControlLogic, TheSwingOpensAndClosesTwiceIn130Steps)
{
    CardControlLogic cards;
    auto timers = cards.SetAutoReveal(true);
    ASSERT_TRUE(timers.startClose);
    UINT running = CardControlLogic::kCloseTimer;
    std::vector<int> turns;
    int steps = 0;
    bool sawFirstBack = false;
    const BYTE hand[] = {1, 2, 3, 4, 5};
    cards.SetCards(hand, 5);
    // The bound ends a swing that never finishes; the count of 1000 then fails the check below.
    for (; steps < 1000; ++steps) {
        const auto result = cards.SwingStep(running);
        if (cards.m_swingTurns == 1 && cards.ShowsBack(0))
            sawFirstBack = true;
        if (result.finished) {
            // The break skips the loop's own increment, so the finishing step is counted here.
            ++steps;
            break;
        }
        if (result.timers.startOpen) {
            turns.push_back(cards.m_coverX);
            running = CardControlLogic::kOpenTimer;
        } else if (result.timers.startClose) {
            turns.push_back(cards.m_coverX);
            running = CardControlLogic::kCloseTimer;
        }
    }
    EXPECT_EQ(steps, 130);
    EXPECT_EQ(turns, (std::vector<int>{-19, 18, -19}));
    EXPECT_TRUE(sawFirstBack) << "the first return stroke shows the first card's back";
    EXPECT_EQ(cards.m_coverX, 0);
    EXPECT_FALSE(cards.m_handVisible);
    EXPECT_EQ(cards.m_swingTurns, 0);

    // Switched off half way: open at once, no hand.
    cards.SetAutoReveal(true);
    // Ten steps stop inside the first closing stroke, well before its turn at -19.
    for (int i = 0; i < 10; ++i)
        cards.SwingStep(CardControlLogic::kCloseTimer);
    timers = cards.SetAutoReveal(false);
    // Both timers are to be stopped, whichever stroke was running.
    EXPECT_TRUE(timers.stopClose && timers.stopOpen);
    EXPECT_EQ(cards.m_coverX, 0);
    EXPECT_FALSE(cards.m_handVisible);
}

// Cells are laid from the right edge, x plus half the whole width, one cell to the left for each
// digit. For 1234 in cells of 20 the edge is 100 + 40 = 140, so the 4 starts at 120 and the 1 at
// 60. The source is the digit times the cell width.
TEST(DigitImage, CellsAreCentredRightmostFirst)
{
    const auto seven = PlaceDigitCells(7, 100, 50, 20, 30);
    ASSERT_EQ(seven.size(), 1u);
    EXPECT_EQ(seven[0].x, 90) << "one cell centred on x";
    EXPECT_EQ(seven[0].y, 35);
    EXPECT_EQ(seven[0].sourceX, 140);
    const auto number = PlaceDigitCells(1234, 100, 50, 20, 30);
    ASSERT_EQ(number.size(), 4u);
    EXPECT_EQ(number[0].x, 120);
    EXPECT_EQ(number[0].sourceX, 80) << "the rightmost digit, 4, first";
    EXPECT_EQ(number[3].x, 60);
    EXPECT_EQ(number[3].sourceX, 20);
    EXPECT_EQ((number[3].x + number[0].x + 20) / 2, 100) << "the middle of the four cells is x";
    // Zero still has one digit to show, not none.
    EXPECT_EQ(PlaceDigitCells(0, 0, 0, 10, 10).size(), 1u);
    // An odd width is halved as a whole: 33 / 2 = 16, and 16 - 11 = 5.
    EXPECT_EQ(PlaceDigitCells(123, 0, 0, 11, 10)[0].x, (3 * 11) / 2 - 11);
}

}
