// The frame's plain rules: the colour scheme's numbers, the border hit
// test, the layout arithmetic, the game-process command line, the toolbar
// buttons' meanings and the tree's kind and version rules.
#include <gtest/gtest.h>

#include "FrameColourScheme.h"
#include "FrameCommandLine.h"
#include "FrameHitTest.h"
#include "FrameLayout.h"
#include "FrameToolbarRules.h"
#include "FrameTreeRules.h"
#include "ServerListRecords.h"

namespace {

// The packed value holds three decimal groups of three digits, and the two functions read them in
// different orders. 90060030 splits into 90, 60 and 30. The sliders come back as lowest, highest,
// middle: {30, 90, 60}. The tint comes back as lowest, middle, highest, so a row's two triples
// don't line up column by column.
TEST(FrameColourSchemeTest, PackedValuesGiveTintAndStoredSliders)
{
    // Each tint part is its group's distance from 50, scaled to its own range of 180, 100 or 50.
    // For 90060030 that gives (30 - 50) * 180 / 50 = -72, (60 - 50) * 100 / 50 = 20 and (90 - 50)
    // * 50 / 50 = 40. The rows for 0 and 100100100 pin both ends of the three ranges.
    const struct {
        LONGLONG value;
        FrameTint tint;
        ColourSliderValues stored;
    } cases[] = {
        {50050050, {0, 0, 0}, {50, 50, 50}},
        {90060030, {-72, 20, 40}, {30, 90, 60}},
        {51050050, {0, 0, 0}, {50, 50, 50}},      // odd brightness stored and used as the even one below
        {91060030, {-72, 20, 40}, {30, 90, 60}},
        {0, {-180, -100, -50}, {0, 0, 0}},
        {100100100, {180, 100, 50}, {100, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TintOfColourValue(c.value), c.tint);
        EXPECT_EQ(SliderValuesOfColourValue(c.value), c.stored);
    }
    // Neutral means all three tint parts are zero, which happens with every group at its middle
    // value of 50.
    EXPECT_TRUE(TintOfColourValue(50050050).IsNeutral());
    EXPECT_FALSE(TintOfColourValue(90060030).IsNeutral());
}

// The points sit on both sides of each boundary, so moving a band by one pixel fails a row. At
// 1024 x 720 the left and top bands take coordinates 0 to 5, while the right band starts at 1019
// and the bottom one at 715, five pixels before the end.
TEST(FrameHitTestTest, BorderBandResizesAndInsideIsLeftToDefault)
{
    const SIZE size{1024, 720};
    // The top corners reach down the sides much further than the band is thick: at x = 5 the point
    // is a corner up to y = 95 and plain left edge from 96. The bottom corners begin only with the
    // bottom band, at y = 715. An empty edge means the point is left to the default handling.
    const struct {
        POINT at;
        std::optional<FrameEdge> edge;
    } cases[] = {
        {{0, 0}, FrameEdge::TopLeft},
        {{5, 95}, FrameEdge::TopLeft},
        {{5, 96}, FrameEdge::Left},
        {{3, 714}, FrameEdge::Left},
        {{3, 715}, FrameEdge::BottomLeft},
        {{1019, 95}, FrameEdge::TopRight},
        {{1023, 400}, FrameEdge::Right},
        {{1020, 719}, FrameEdge::BottomRight},
        {{500, 5}, FrameEdge::Top},
        {{500, 715}, FrameEdge::Bottom},
        {{6, 6}, std::nullopt},
        {{500, 400}, std::nullopt},
        {{1018, 714}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(FrameBorderHitTest(c.at, size), c.edge);
    }
}

// Builds the measurements the layout tests share; each test then changes just the fields it is
// about. The layout takes plain numbers, so no window has to exist.
FrameLayoutInput TypicalInput(int width, int height)
{
    FrameLayoutInput input;
    input.clientWidth = width;
    input.clientHeight = height;
    input.splitterWindowWidth = 8;
    input.minimiseWidth = 26;
    input.maximiseWidth = 26;
    input.closeWidth = 26;
    input.toolbarWidths = {64, 64, 64, 64, 64};
    // Five buttons of 64 with a one-pixel gap between neighbours make 324. The total is a separate
    // input, so a test that changes toolbarWidths keeps this total unless it sets it too.
    input.toolbarWidth = 5 * 64 + 4;
    input.hallButton = SIZE{100, 25};
    input.optionsButtonWidth = 28;
    input.serverTabHeight = 20;
    return input;
}

// The upper bound applies to the splitter's right edge, not its left. At width 1024 the range is
// 256 to 512, so a splitter asked for at 700 stops at 512 - 8 = 504. One that was not placed yet
// starts at the quarter whatever its left value says.
TEST(FrameLayoutTest, SplitterStaysBetweenAQuarterAndAHalf)
{
    const struct {
        const char* name;
        int width;
        bool placed;
        int left;
        int expectedLeft;
    } cases[] = {
        {"first placement", 1024, false, 0, 256},
        {"left of the range", 1024, true, 100, 256},
        {"right of the range", 1024, true, 700, 504},
        {"inside the range", 1024, true, 300, 300},
        {"wider frame", 1600, false, 0, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLayoutInput input = TypicalInput(c.width, 720);
        input.splitterPlaced = c.placed;
        input.splitterLeft = c.left;
        const FramePlacement placed = LayOutFrame(input, FrameLayoutSettings{});
        // The result reports the splitter as placed even when the input did not, so a caller that
        // feeds it back keeps the position instead of starting at the quarter again.
        EXPECT_TRUE(placed.splitterPlaced);
        ASSERT_TRUE(placed.splitterRange.has_value());
        EXPECT_EQ(placed.splitterRange->x, c.width / 4);
        EXPECT_EQ(placed.splitterRange->y, c.width / 2);
        EXPECT_EQ(placed.splitter.left, c.expectedLeft);
        EXPECT_EQ(placed.splitter.right, c.expectedLeft + 8);
        EXPECT_EQ(placed.splitter.top, 95);
        EXPECT_EQ(placed.splitter.bottom, 719);
        // The tree's rectangle is optional and is dereferenced below, so a missing one has to end
        // the test here.
        ASSERT_TRUE(placed.serverTree.has_value());
        EXPECT_EQ(placed.serverTree->left, 7);
        EXPECT_EQ(placed.serverTree->top, 230);
        EXPECT_EQ(placed.serverTree->right, c.expectedLeft);
        // This comes to 718 for the height of 720, one pixel above the splitter's bottom at 719.
        EXPECT_EQ(placed.serverTree->bottom, 230 + 720 - 60 - 172);
        EXPECT_EQ(placed.view.left, c.expectedLeft + 8);
    }
}

// Every size the frame takes, from its smallest (and restored) 1024 x 720
// to maximised on large screens, with the list panel open (the plaza
// page) and folded (a room): the caption buttons stand right of the
// toolbar, inside the frame, and the view fills what the bands leave.
TEST(FrameLayoutTest, EverySizeFromTheSmallestToMaximisedKeepsTheBandsApart)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{1024, 720}, {1280, 800}, {1366, 768}, {1280, 1024}, {1920, 1080}, {2560, 1440}};
    for (const auto& size : sizes) {
        for (const bool panelHidden : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << (panelHidden ? " room" : " plaza"));
            FrameLayoutInput input = TypicalInput(size.width, size.height);
            input.panelHidden = panelHidden;
            const FramePlacement placed = LayOutFrame(input, FrameLayoutSettings{});
            // The count is asserted first because back() and front() below are undefined on an
            // empty list. Both entries hold a position since all five typical widths are above
            // zero.
            ASSERT_EQ(placed.toolbar.size(), 5u);
            const int toolbarEnd = placed.toolbar.back()->x + 64;
            EXPECT_GT(placed.colourButton.x, toolbarEnd);
            EXPECT_GT(placed.minimiseButton.x, toolbarEnd);
            EXPECT_LT(placed.colourButton.x, placed.minimiseButton.x);
            EXPECT_LT(placed.minimiseButton.x, placed.maximiseButton.x);
            EXPECT_LT(placed.maximiseButton.x, placed.closeButton.x);
            // The tightest case is the smallest frame: at width 1024 the close button starts at
            // 990 and ends at 1016, within the limit of 1019.
            EXPECT_LE(placed.closeButton.x + 26, size.width - kFrameRightMargin);
            // The advertisement pane never covers the toolbar.
            if (placed.advertVisible)
                EXPECT_LE(placed.advert.right, placed.toolbar.front()->x);
            EXPECT_EQ(placed.view.left, placed.splitter.right);
            EXPECT_EQ(placed.view.right, size.width - kFrameRightMargin);
            EXPECT_EQ(placed.view.top, kFrameContentTop + 25);
            EXPECT_EQ(placed.view.bottom, size.height - kFrameBottomMargin);
            // Folding the panel moves the splitter to 0 rather than removing it, so the view still
            // starts at the splitter's right edge in both states.
            EXPECT_EQ(placed.splitter.left, panelHidden ? 0 : size.width / 4);
            EXPECT_GE(placed.hallButton.x, placed.splitter.right);
            EXPECT_LE(placed.switchAccountButton.x + 28, size.width);
            EXPECT_GT(placed.switchAccountButton.x, placed.roomButton.x + 100);
        }
    }
}

// The stored left of 300 must be ignored while the panel is folded, and no range or tree rectangle
// is given out. The splitter also stays unplaced, so opening the panel later still counts as a
// first placement and starts at the quarter, 256 here.
TEST(FrameLayoutTest, HiddenPanelPutsTheSplitterAtTheLeftEdge)
{
    FrameLayoutInput input = TypicalInput(1024, 720);
    input.panelHidden = true;
    input.splitterPlaced = false;
    input.splitterLeft = 300;
    input.splitterWindowWidth = 4;   // a narrow window counts as 8 wide
    const FramePlacement placed = LayOutFrame(input, FrameLayoutSettings{});
    EXPECT_EQ(placed.splitter.left, 0);
    EXPECT_EQ(placed.splitter.right, 8);
    EXPECT_FALSE(placed.splitterPlaced);
    EXPECT_FALSE(placed.splitterRange.has_value());
    EXPECT_FALSE(placed.serverTree.has_value());
    EXPECT_EQ(placed.view.left, 8);
    EXPECT_EQ(placed.view.top, 95 + 25);
    EXPECT_EQ(placed.view.right, 1024 - 5);
    EXPECT_EQ(placed.view.bottom, 719);
    // The hall button starts 5 pixels right of the splitter's end at 8. The room button below is
    // measured from that same end: 8, plus the hall button's width of 100, plus 15.
    EXPECT_EQ(placed.hallButton.x, 13);
    EXPECT_EQ(placed.roomButton.x, 8 + 100 + 15);
}

TEST(FrameLayoutTest, ButtonsFollowTheRightEdgeAndTheSkinSettings)
{
    FrameLayoutInput input = TypicalInput(1024, 720);
    // The middle button has no width, which stands for a button that is not shown. toolbarWidth
    // keeps its 324.
    input.toolbarWidths = {64, 0, 64};
    FramePlacement placed = LayOutFrame(input, FrameLayoutSettings{});
    // The 78 is the sum of the three caption button widths of 26, so o is 922. The buttons then
    // follow at steps of 26: 938, 964 and 990.
    const int o = 1024 - 24 - 78;
    EXPECT_EQ(placed.colourButton.x, o - 26 + 19);
    EXPECT_EQ(placed.colourButton.y, 7);
    EXPECT_EQ(placed.minimiseButton.x, o + 16);
    EXPECT_EQ(placed.maximiseButton.x, o + 26 + 16);
    EXPECT_EQ(placed.closeButton.x, o + 52 + 16);
    EXPECT_EQ(placed.closeButton.y, 5);
    ASSERT_EQ(placed.toolbar.size(), 3u);
    EXPECT_EQ(placed.toolbar[0]->x, 505);
    // A button without width gets no position and leaves no gap either: the third one follows the
    // first directly, at 505 + 64 + 1 = 570. The list still keeps its entry, so indexes go on
    // matching the buttons.
    EXPECT_FALSE(placed.toolbar[1].has_value());
    EXPECT_EQ(placed.toolbar[2]->x, 505 + 65);
    EXPECT_EQ(placed.toolbar[2]->y, 1);
    EXPECT_EQ(placed.serverTab.x, 5);
    EXPECT_EQ(placed.serverTab.y, 100);
    // The second tab hangs below the first: its top at 100, plus the tab height of 20, plus one
    // pixel.
    EXPECT_EQ(placed.companionTab.y, 101 + 20);
    EXPECT_EQ(placed.switchAccountButton.x, 1024 - 34 - 8);
    EXPECT_EQ(placed.optionsButton.x, 1024 - 68 - 8);
    EXPECT_EQ(placed.copyIdButton.x, 265);
    EXPECT_EQ(placed.copyIdButton.y, 158);

    // The pane left of the toolbar fits (280 + 250 > 505 does not hold for
    // a narrower pane), and hides when it reaches into the toolbar.
    const struct {
        const char* name;
        FrameLayoutSettings settings;
        bool visible;
        int x;
    } adverts[] = {
        {"defaults reach into the toolbar", {}, false, 280},
        {"narrow pane fits", {.advertWidth = 200}, true, 280},
        {"switched off", {.advertShown = 0, .advertWidth = 200}, false, 280},
        {"right-aligned beyond the toolbar", {.advertFromLeft = 0, .advertWidth = 100, .advertRightToRight = 10},
         true, 1024 - 110},
        {"right-aligned over the toolbar", {.advertFromLeft = 0}, false, 1024 - 530},
    };
    // The position is worked out even for a hidden pane, so left and width are checked in every
    // row. The narrow pane ends at 280 + 200 = 480, before the toolbar at 505. Measured from the
    // right, the left edge is 1024 - 10 - 100 = 914, past the toolbar's end.
    for (const auto& a : adverts) {
        SCOPED_TRACE(a.name);
        placed = LayOutFrame(input, a.settings);
        EXPECT_EQ(placed.advertVisible, a.visible);
        EXPECT_EQ(placed.advert.left, a.x);
        EXPECT_EQ(placed.advert.right - placed.advert.left, a.settings.advertWidth);
    }
}

// The window handle is written in decimal, so 0x10004 appears as 65540. The token joins user id,
// account and password text with '#'.
TEST(FrameCommandLineTest, GameProcessLineHasTheTokenKindAndWindow)
{
    const std::optional<CString> line =
        BuildGameProcessCommandLine(u"games\\poker.exe", 70001, u"player7", u"AB12CD", 3020, 0x10004);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->view(), u"games\\poker.exe /UserToken:70001#player7#AB12CD /KindID:3020 /WndPlaza:65540");

    // Arguments are separated by blanks, so a blank or a quote inside a value could change how the
    // line is split. Such input yields no line at all instead of an escaped one. Each row spoils
    // one value and keeps the others acceptable.
    const struct {
        const char* name;
        const WCHAR* program;
        const WCHAR* account;
        const WCHAR* token;
    } refused[] = {
        {"program outside the folder", u"..\\other.exe", u"a", u"t"},
        {"absolute program", u"/bin/sh", u"a", u"t"},
        {"program with a blank", u"my game.exe", u"a", u"t"},
        {"account with a blank", u"poker.exe", u"a b", u"t"},
        {"token with a quote", u"poker.exe", u"a", u"t\"x"},
        {"empty program", u"", u"a", u"t"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(BuildGameProcessCommandLine(r.program, 1, r.account, r.token, 1, 1).has_value());
    }
}

// The rows fix the order of the checks as well as the numbers: lock is tested before bank, and
// friends before exit. Friends and exit count only on certain buttons. Friends on 5 turns the
// button off, whereas on 3 it is ignored and the button still opens its address.
TEST(FrameToolbarRulesTest, SpecialNumbersTakeOverTheirButtons)
{
    const struct {
        const char* name;
        ToolbarIndexes indexes;
        int button;
        ToolbarAction action;
    } cases[] = {
        {"no special numbers", {}, 2, ToolbarAction::OpenAddress},
        {"lock on 2", {.lockMachine = 2}, 2, ToolbarAction::LockMachine},
        {"lock on 2, button 3", {.lockMachine = 2}, 3, ToolbarAction::OpenAddress},
        {"bank on 3", {.bankTransfer = 3}, 3, ToolbarAction::BankPage},
        {"lock wins over bank", {.lockMachine = 4, .bankTransfer = 4}, 4, ToolbarAction::LockMachine},
        {"friends on 5 is inert", {.buddyConfig = 5}, 5, ToolbarAction::Nothing},
        {"friends on 6", {.buddyConfig = 6}, 6, ToolbarAction::FriendsProgram},
        {"friends on 3 has no effect", {.buddyConfig = 3}, 3, ToolbarAction::OpenAddress},
        {"exit on 6", {.exitLobby = 6}, 6, ToolbarAction::ExitLobby},
        {"exit on 5 has no effect", {.exitLobby = 5}, 5, ToolbarAction::OpenAddress},
        {"friends before exit", {.buddyConfig = 6, .exitLobby = 6}, 6, ToolbarAction::FriendsProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolbarActionOf(c.button, c.indexes), c.action);
    }
}

// Both bounds are exclusive: 60000 and 60010 are out, 60001 to 60009 are in.
TEST(FrameTreeRulesTest, PopUpKindsAreTheNineBetweenTheBounds)
{
    const struct {
        WORD kind;
        bool popUp;
    } cases[] = {{60000, false}, {60001, true}, {60005, true}, {60009, true}, {60010, false}, {20025, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPopUpGameKind(c.kind), c.popUp) << c.kind;
}

// Values are filled in a fixed order, kind, user, then token, and a format may stop early. Since
// the first value is a number, a format that opens with %s doesn't fit that order.
TEST(FrameTreeRulesTest, FlashAddressTakesAsManyValuesAsItAsksFor)
{
    const struct {
        const WCHAR* format;
        const WCHAR* address;
    } cases[] = {
        {u"http://h.example/flash?k=%ld&u=%ld&t=%s", u"http://h.example/flash?k=60003&u=70001&t=TOK"},
        {u"http://h.example/flash?k=%ld&u=%ld", u"http://h.example/flash?k=60003&u=70001"},
        {u"http://h.example/flash?k=%ld", u"http://h.example/flash?k=60003"},
        {u"http://h.example", u"http://h.example"},
        {u"http://h.example/%s", u"http://h.example/%s"},   // asks for a text first: used as written
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFlashGameAddress(c.format, 60003, 70001, u"TOK").view(), std::u16string_view(c.address));

    // The address is 17 + 400 = 417 characters long and has nothing to fill in, so the result's
    // length shows the cut at the limit alone.
    const CString longFormat = CString(u"http://h.example/") + CString(u'x', 400);
    EXPECT_EQ(FormatFlashGameAddress(longFormat, 1, 1, u"").GetLength(), kFlashGameAddressLimit);
}

// Each DWORD carries two parts, one per 16-bit half: major and minor in high, build and revision
// in low. A difference in the revision alone has its own verdict. One in any earlier part gives
// Outdated, even where the number is higher than the record's, as with 7 against 6.
TEST(FrameTreeRulesTest, ClientVersionComparesEachPartAsAByte)
{
    tagListKindRecord kind;
    kind.versionMajor = 6;
    kind.versionMinor = 0;
    kind.versionBuild = 1;
    kind.versionRevision = 2;
    // In the last row the halves are 0x0106, 0x0000, 0x0101 and 0x0102; their low bytes are 6, 0,
    // 1 and 2, which equal the record.
    const struct {
        DWORD high;
        DWORD low;
        ClientVersionVerdict verdict;
    } cases[] = {
        {0x00060000, 0x00010002, ClientVersionVerdict::Current},
        {0x00060000, 0x00010003, ClientVersionVerdict::RevisionDiffers},
        {0x00060000, 0x00020002, ClientVersionVerdict::Outdated},
        {0x00070000, 0x00010002, ClientVersionVerdict::Outdated},
        {0x00060001, 0x00010002, ClientVersionVerdict::Outdated},
        {0x01060000, 0x01010102, ClientVersionVerdict::Current},   // only the low byte of each part counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClientVersionVerdictOf(kind, c.high, c.low), c.verdict) << std::hex << c.high << " " << c.low;
}

}
