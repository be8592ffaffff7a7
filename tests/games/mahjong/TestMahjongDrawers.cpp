// Where the tile drawers, the own hand, the action panel and the score
// sheet put things, and what they refuse; the table model's setters and its
// two animations.
#include <gtest/gtest.h>

#include <map>

#include "ActionPanelModel.h"
#include "HandControl.h"
#include "ScoreSheet.h"
#include "TableState.h"
#include "TileDrawers.h"

using namespace mahjong;

namespace {

// Sets up the drawing and table models with fixed positions and tiles, then compares the results
// as exact pixels. The drawers and the score sheet return lists of placements, each a picture, a
// tile code and a point, so no window is needed; Count tallies one picture in such a list. The
// hand and the action panel are also given points to turn into tiles and choices. The table model
// reports repaints and timers to a recording sink, and the tests call its timer handlers
// themselves.
int Count(const std::vector<TilePlacement>& placed, TilePicture picture)
{
    int n = 0;
    for (const TilePlacement& place : placed)
        n += place.picture == picture ? 1 : 0;
    return n;
}

} // namespace

TEST(MahjongDrawers, WallsAreEatenFromTheirEnds)
{
    CHeapCard wall;
    wall.x = 100;
    wall.y = 50;
    wall.direction = kDirectionBottom;
    // The arguments are the tiles taken from the head, those taken from the tail and the wall's
    // size. Untouched, 36 tiles stand as 18 stacks of two.
    wall.SetTaken(0, 0, 36);
    auto placed = wall.Layout();
    EXPECT_EQ(Count(placed, TilePicture::WallDouble), 18);
    EXPECT_EQ(Count(placed, TilePicture::WallSingle), 0);

    wall.SetTaken(1, 0, 36); // the head of the bottom wall is its right end
    placed = wall.Layout();
    EXPECT_EQ(Count(placed, TilePicture::WallDouble), 17);
    // Stack 17 stands at 100 + 2 + 17 × 24 = 510. What is left of it is the lower tile, drawn 10
    // pixels below the top of a full stack.
    EXPECT_EQ(placed.back(), (TilePlacement {TilePicture::WallSingle, 0, 100 + 2 + 17 * 24, 60}));

    wall.direction = kDirectionTop; // the head of the top wall is its left end
    placed = wall.Layout();
    EXPECT_EQ(placed.front(), (TilePlacement {TilePicture::WallSingle, 0, 100, 60}));
    EXPECT_EQ(placed[1], (TilePlacement {TilePicture::WallDouble, 0, 124, 50}));

    // The sums are 36, 38 and 37. Taking more than the wall holds must give an empty wall too, not
    // a negative number of tiles.
    for (auto [head, tail] : {std::pair {35, 1}, std::pair {19, 19}, std::pair {0, 37}}) {
        wall.SetTaken(WORD(head), WORD(tail), 36);
        EXPECT_TRUE(wall.Layout().empty()) << head << "+" << tail;
    }
}

TEST(MahjongDrawers, MeldsShowTheirFacesOrBacks)
{
    CWeaveCard meld;
    meld.x = 200;
    meld.y = 300;
    const TileCode kong[4] = {0x05, 0x05, 0x05, 0x05};
    // A meld has at most four tiles.
    EXPECT_FALSE(meld.SetTiles(kong, 5));
    ASSERT_TRUE(meld.SetTiles(kong, 4));
    meld.display = 0; // a concealed kong: only the middle of the lower three shows
    auto placed = meld.Layout();
    ASSERT_EQ(placed.size(), 4u);
    // The lower three stand 24 pixels apart. The fourth tile lies on the middle one, at the same x
    // and 5 pixels higher.
    EXPECT_EQ(placed[0], (TilePlacement {TilePicture::TableBottom, 0, 200, 260}));
    EXPECT_EQ(placed[1], (TilePlacement {TilePicture::TableBottom, 0x05, 224, 260}));
    EXPECT_EQ(placed[2].tile, 0);
    EXPECT_EQ(placed[3], (TilePlacement {TilePicture::TableBottom, 0, 224, 255}));

    const TileCode chow[3] = {0x02, 0x01, 0x03};
    meld.SetTiles(chow, 3);
    meld.display = 1;
    meld.direction = kDirectionTop; // leftwards from x in reverse order
    placed = meld.Layout();
    ASSERT_EQ(placed.size(), 3u);
    // The last tile is placed first, at 200 - 24 = 176, and the first tile ends up at 200 - 3 × 24
    // = 128.
    EXPECT_EQ(placed[0], (TilePlacement {TilePicture::TableTop, 0x03, 176, 300}));
    EXPECT_EQ(placed[2], (TilePlacement {TilePicture::TableTop, 0x02, 128, 300}));
}

TEST(MahjongDrawers, RowsDropTheirOldestWhenFull)
{
    CDiscardCard discards;
    discards.x = 500;
    discards.y = 100;
    EXPECT_EQ(discards.GetLastDiscardPoint(), CPoint(519, 92)); // i = -1 on an empty bottom list
    discards.direction = kDirectionTop;
    EXPECT_EQ(discards.GetLastDiscardPoint(), CPoint(476, 79));
    discards.direction = kDirectionBottom;
    // One discard more than the 22 places. The oldest, 0x01, is pushed out and the others move
    // down by one.
    for (int i = 0; i < 23; ++i)
        discards.AddDiscard(TileCode(0x01 + i % 9));
    EXPECT_EQ(discards.count, 22);
    EXPECT_EQ(discards.tiles[0], 0x02); // the first discard went out
    auto placed = discards.Layout();
    // A row holds 11 tiles, so tile 11 is back at the starting x, 30 pixels lower.
    EXPECT_EQ(placed[11], (TilePlacement {TilePicture::TableBottom, discards.tiles[11], 500, 130})); // second row
    std::vector<TileCode> many(23, 0x01);
    // Setting a whole list does not trim it as adding does: one that is too long is refused and
    // the old row stays.
    EXPECT_FALSE(discards.SetDiscards(many.data(), 23));
    EXPECT_EQ(discards.tiles[0], 0x02);

    CWeaveHuaCard flowers;
    for (TileCode flower = 0x41; flower <= 0x48; ++flower)
        flowers.AddFlower(flower);
    // The ninth flower goes in at the end, and the first 0x41 drops out at the front.
    flowers.AddFlower(0x41);
    EXPECT_EQ(flowers.count, 8);
    EXPECT_EQ(flowers.tiles[0], 0x42);
    EXPECT_EQ(flowers.tiles[7], 0x41);
    EXPECT_FALSE(flowers.SetFlowers(many.data(), 9));

    CTableCard open;
    EXPECT_FALSE(open.SetTiles(many.data(), 15));
    // A cell is the tile's index plus one, with cell 0 for code 0: 0x31 has index 27 and cell 28.
    // An invalid code gives -1.
    EXPECT_EQ(TileCell(0), 0);
    EXPECT_EQ(TileCell(0x01), 1);
    EXPECT_EQ(TileCell(0x31), 28);
    EXPECT_EQ(TileCell(0x48), 42);
    EXPECT_EQ(TileCell(0x49), -1);
}

TEST(MahjongHandControl, HitsFollowTheRightAlignedSlots)
{
    CCardControl hand;
    // With these alignment values the hand's left edge is 305 pixels before the anchor and its top
    // 74 above it.
    hand.SetAnchor(1000, 800, 1, 2);
    EXPECT_EQ(hand.Left(), 1000 - 305);
    EXPECT_EQ(hand.Top(), 800 - 74);
    // Ten tiles in 13 slots are pushed to the right, so slots 0 to 2 are empty and tile 0 stands
    // in slot 3. Slots are 43 pixels wide: 12 × 43 + 42 = 558 is the last pixel of slot 12 and
    // still hits tile 9.
    const std::vector<TileCode> ten(10, 0x03);
    ASSERT_TRUE(hand.SetHand(ten.data(), 10, 0));
    const int y = hand.Top() + 20;
    const std::vector<std::pair<int, WORD>> hits = {
        {2 * 43 + 10, kNoHover},  // slot 2 is empty with ten tiles
        {3 * 43 + 10, 0},         // slot 3 holds tile 0
        {12 * 43 + 42, 9},
        {560, kNoHover},          // the gap before the drawn tile
        {600, kNoHover},          // no drawn tile held
        {-1, kNoHover},
    };
    for (const auto& [dx, index] : hits)
        EXPECT_EQ(hand.HitTest(CPoint(hand.Left() + dx, y)), index) << dx;
    EXPECT_EQ(hand.HitTest(CPoint(hand.Left() + 200, hand.Top() + 4)), kNoHover); // the lift band
    hand.SetDrawnTile(0x07);
    // The same point missed before; it hits now that a drawn tile is held.
    EXPECT_EQ(hand.HitTest(CPoint(hand.Left() + 600, y)), kDrawnTileIndex);
    const std::vector<TileCode> fourteen(14, 0x01);
    // The row has 13 slots and the drawn tile is kept apart from it, so 14 tiles are refused and
    // the ten stay.
    EXPECT_FALSE(hand.SetHand(fourteen.data(), 14, 0));
    EXPECT_EQ(hand.Count(), 10);
}

TEST(MahjongHandControl, HoverRedrawsOnceAndTheDisabledHandForgetsIt)
{
    CCardControl hand;
    hand.SetAnchor(0, 0, 0, 0);
    const std::vector<TileCode> tiles = {0x01, 0x02, 0x03};
    hand.SetHand(tiles.data(), 3, 0x09);
    hand.enabled = 1;
    bool redraw = false;
    // Three tiles fill slots 10 to 12, so this point is on the first. The return value says
    // whether the point is on a tile; redraw is set when the hovered tile changes, and the test
    // clears it between checks.
    EXPECT_TRUE(hand.TrackHover(10 * 43 + 5, 30, redraw));
    EXPECT_TRUE(redraw);
    EXPECT_EQ(hand.GetHoverTile(), 0x01);
    redraw = false;
    hand.TrackHover(10 * 43 + 30, 40, redraw); // within the same tile
    EXPECT_FALSE(redraw);
    hand.TrackHover(600, 40, redraw);
    EXPECT_TRUE(redraw);
    EXPECT_EQ(hand.GetHoverTile(), 0x09);
    hand.showFaces = 0; // backs still click as the real tile
    for (const TilePlacement& place : hand.Layout())
        EXPECT_EQ(place.tile, 0);
    EXPECT_EQ(hand.GetHoverTile(), 0x09);
    hand.enabled = 0;
    redraw = false;
    // Disabling the hand does not change what the point hits, but the hover is dropped, which
    // needs one redraw, and no tile is reported for a click.
    EXPECT_TRUE(hand.TrackHover(600, 40, redraw)); // still on a tile for the view
    EXPECT_TRUE(redraw);
    EXPECT_EQ(hand.GetHoverTile(), 0);
}

TEST(MahjongActionPanel, RowsSizeAndChoices)
{
    ActionPanelModel panel;
    // The anchor is the lower right corner, so the panel grows upwards as rows are added.
    panel.SetAnchor(1000, 700);
    panel.ShowActions(0x05, ActionPeng, tagGangChoices {});
    EXPECT_EQ(panel.RowCount(), 1);
    // The panel is 173 wide. Its height is 41 without rows and 60 more for this one row, 101 in
    // all.
    EXPECT_EQ(panel.WindowRect(), CRect(827, 700 - 101, 1000, 700));
    EXPECT_FALSE(panel.WinEnabled());
    EXPECT_FALSE(panel.TingEnabled());

    panel.ShowActions(0, ActionHu, tagGangChoices {});
    EXPECT_EQ(panel.WindowRect().Height(), 41);
    EXPECT_TRUE(panel.WinEnabled());
    // Win and pass share the code 301 and differ in the action, where 0 means pass.
    EXPECT_EQ(ActionPanelModel::ButtonChoice(kPanelButtonWin), (PanelChoice {301, ActionHu, 0}));
    EXPECT_EQ(ActionPanelModel::ButtonChoice(kPanelButtonTing), (PanelChoice {300, 0, 0}));
    EXPECT_EQ(ActionPanelModel::ButtonChoice(kPanelButtonPass), (PanelChoice {301, 0, 0}));

    panel.ShowActions(0x05, ActionChiLeft | ActionChiCentre, tagGangChoices {});
    const auto rows = panel.Rows();
    ASSERT_EQ(rows.size(), 2u);
    // A row shows its chow in rising order, whichever place the offered tile takes in it.
    EXPECT_EQ(rows[0].tiles, (std::array<TileCode, 4> {0x05, 0x06, 0x07, 0}));
    EXPECT_EQ(rows[1].tiles, (std::array<TileCode, 4> {0x04, 0x05, 0x06, 0}));
    // SetHovered returns true when the hovered row changes. A point above the rows gives no row,
    // and none was hovered before.
    EXPECT_FALSE(panel.SetHovered(panel.RowAt(CPoint(20, 4), 173))); // above the rows
    EXPECT_TRUE(panel.SetHovered(panel.RowAt(CPoint(20, 70), 173)));
    EXPECT_FALSE(panel.SetHovered(panel.RowAt(CPoint(40, 80), 173))); // same row: no repaint
    // The choice carries the offered tile 0x05, not 0x04, the lowest tile of the chow.
    EXPECT_EQ(panel.Click(), (PanelChoice {301, ActionChiCentre, 0x05}));

    tagGangChoices gangs;
    gangs.count = 2;
    gangs.tiles = {0x31, 0x09, 0, 0, 0};
    panel.ShowActions(0x33, ActionPeng | ActionGang, gangs);
    // One row for the pung and one for each of the two kongs. A kong row answers with its own tile
    // from the choices, not with the offered 0x33.
    EXPECT_EQ(panel.RowCount(), 3);
    panel.SetHovered(2);
    EXPECT_EQ(panel.Click(), (PanelChoice {301, ActionGang, 0x09}));
    EXPECT_EQ(panel.Rows()[2].labelCell, 3);
}

TEST(MahjongScoreSheet, MultiplesAndResultTexts)
{
    ScoreSheet sheet;
    // Chair 1 wins on a tile that chair 0 provided.
    tagScoreRecord record;
    record.provider = 0;
    record.scores = {-301, 301};
    record.winKinds = {0, 1};
    ASSERT_TRUE(sheet.Show(record, ScoreMeldList {}));
    sheet.SetBaseScore(100);
    // The multiple is rounded up: 301 / 100 gives 4, while the 300 further down gives exactly 3.
    EXPECT_EQ(sheet.Multiple(1), 4);
    EXPECT_EQ(sheet.ResultText(1), u"胡牌X4");
    EXPECT_EQ(sheet.ResultText(0), u"放炮");
    EXPECT_EQ(sheet.WinLoseCell(0), 1);
    EXPECT_EQ(sheet.WinLoseCell(1), 0);

    // A provider equal to the winner means the winner drew the tile, so the loser gets no text for
    // having discarded it. The base score of 100 still applies after the sheet is shown again.
    record.provider = 1; // self-drawn
    record.scores = {-300, 300};
    sheet.Show(record, ScoreMeldList {});
    EXPECT_EQ(sheet.ResultText(1), u"自摸X3");
    EXPECT_EQ(sheet.ResultText(0), u"");
    sheet.SetBaseScore(0);
    // A base score of 0 must not be divided by; the multiple is then 1.
    EXPECT_EQ(sheet.Multiple(1), 1);

    EXPECT_EQ(sheet.HandCaption(), u"") << "a sheet with a winner shows the hand";

    // Nobody won: no result texts, even for the chair the record names as
    // provider, and a word in the hand's place.
    for (WORD provider : {WORD(0), WORD(1), kNoChair}) {
        record.winKinds = {0, 0};
        record.scores = {0, 0};
        record.provider = provider;
        sheet.Show(record, ScoreMeldList {});
        EXPECT_EQ(sheet.ResultText(0) + sheet.ResultText(1), u"") << provider;
        EXPECT_EQ(sheet.WinLoseCell(0), 2);
        EXPECT_EQ(sheet.HandCaption(), u"流局：本局无人胡牌");
    }

    ScoreMeldList five;
    five.count = 5;
    // The sheet takes at most four melds.
    EXPECT_FALSE(sheet.Show(record, five));
    sheet.Close();
    EXPECT_FALSE(sheet.visible);
    EXPECT_EQ(sheet.record.scores[0], 0);
}

TEST(MahjongScoreSheet, TheWinningHandIsCentredWithTheLastTileApart)
{
    ScoreSheet sheet;
    tagScoreRecord record;
    record.tileCount = 5;
    record.tiles = {0x01, 0x01, 0x02, 0x03, 0x04};
    ScoreMeldList melds;
    melds.count = 1;
    melds.tileCounts[0] = 3;
    melds.tiles[0] = {0x31, 0x31, 0x31, 0};
    ASSERT_TRUE(sheet.Show(record, melds));
    const auto placed = sheet.HandLayout(500);
    // x = (500 - (77 + 5 * 24 + 5)) / 2 = 149; the meld, then the tiles at 226.
    ASSERT_EQ(placed.size(), 8u);
    EXPECT_EQ(placed[0], (TilePlacement {TilePicture::TableBottom, 0x31, 149, 70}));
    EXPECT_EQ(placed[3], (TilePlacement {TilePicture::TableBottom, 0x01, 226, 70}));
    EXPECT_EQ(placed[6].x, 226 + 3 * 24);
    // The last tile stands at 327 and not 322; the extra 5 pixels set it apart from the rest.
    EXPECT_EQ(placed[7].x, 226 + 4 * 24 + 5);
}

namespace {

// Stands in for the view and records what the table asks for. Starting a timer stores its interval
// under its id and stopping it removes the entry, so an empty map means that none is running. The
// empty overrides are notices these tests do not check.
class TimerSink : public ITableSink {
public:
    void RepaintTable() override { ++repaints; }
    void RepaintDiscardMarker() override { ++markerRepaints; }
    void StartViewTimer(UINT id, UINT ms) override { timers[id] = ms; }
    void StopViewTimer(UINT id) override { timers.erase(id); }
    void ButtonChanged(int) override {}
    void ActionPanelChanged() override {}
    void ScoreSheetChanged() override {}
    int repaints = 0;
    int markerRepaints = 0;
    std::map<UINT, UINT> timers;
};

} // namespace

TEST(MahjongTableState, SettersAndTheirAnimations)
{
    // The sink is declared before the table so that it outlives it.
    TimerSink sink;
    TableState table(sink);
    table.SetBaseBet(123456);
    // Zero and negative bets leave the last good one in place.
    for (std::int64_t ignored : {0LL, -5LL})
        table.SetBaseBet(ignored);
    EXPECT_EQ(table.baseBet, 123456);

    // A kong for the bottom chair plays row 2 for twelve frames, then stops;
    // the code stays until the dialog clears it with a chair beyond 1.
    table.SetLastDiscard(kBottomView, 0x05);
    table.ShowChairAction(kBottomView, ActionGang);
    EXPECT_EQ(TableState::AnimationRow(table.actionCodes[kBottomView]), 2);
    EXPECT_EQ(sink.timers[kTimerActionAnimation], 250u);
    for (int tick = 0; tick < 11; ++tick)
        table.OnActionTimer();
    EXPECT_EQ(table.animationFrame, 11);
    table.OnActionTimer();
    EXPECT_EQ(table.animationRunning, 0);
    // Checked with count, because reading the map with [] would itself add an entry for the
    // stopped timer.
    EXPECT_EQ(sink.timers.count(kTimerActionAnimation), 0u);
    EXPECT_EQ(table.actionCodes[kBottomView], ActionGang);
    // Any code given with this chair clears what is shown; no action is started for it.
    table.ShowChairAction(2, 0);
    EXPECT_EQ(table.actionCodes[kBottomView], 0);

    // A ready declaration plays the ready row and sets the mark.
    table.SetTingFlag(kTopView, 1);
    EXPECT_EQ(table.actionCodes[kTopView], ActionTing);
    EXPECT_EQ(TableState::AnimationRow(ActionTing), 3);
    EXPECT_EQ(table.tingFlags[kTopView], 1);
    // Without a chair the call clears the mark that the top chair had.
    table.SetTingFlag(kNoViewChair, 0);
    EXPECT_EQ(table.tingFlags[kTopView], 0);
    // Chows share row 0, whichever end of the run the tile takes.
    const std::vector<std::pair<BYTE, int>> rows = {
        {ActionChiLeft, 0}, {ActionChiRight, 0}, {ActionPeng, 1}, {ActionHu, 4}};
    for (const auto& [code, row] : rows)
        EXPECT_EQ(TableState::AnimationRow(code), row) << int(code);

    // The discard marker wraps after its eighth frame; a reset stops both timers.
    table.StartMarker();
    // Frames run from 0 to 7, so the eighth tick is back at 0.
    for (int tick = 0; tick < 8; ++tick)
        table.OnMarkerTimer();
    EXPECT_EQ(table.markerFrame, 0);
    const int repaints = sink.repaints;
    table.SetBankerChair(table.bankerChair); // unchanged: no repaint
    EXPECT_EQ(sink.repaints, repaints);
    table.Reset();
    EXPECT_TRUE(sink.timers.empty());
    // Reset puts the bet back to 0, which SetBaseBet would have ignored.
    EXPECT_EQ(table.baseBet, 0);
    EXPECT_FALSE(table.Button(kButtonTrustee).enabled);
}

// At rest the marker's ticks draw nothing; over a discard they draw only the
// marker, never the whole table.
TEST(MahjongTableState, TheMarkerTimerRepaintsOnlyTheMarker)
{
    TimerSink sink;
    TableState table(sink);
    table.StartMarker();
    const int whole = sink.repaints;
    for (int tick = 0; tick < 3; ++tick)
        table.OnMarkerTimer();
    EXPECT_EQ(sink.repaints, whole);
    EXPECT_EQ(sink.markerRepaints, 0);
    table.SetArrowChair(kTopView);
    // Read again here, because setting the arrow may itself repaint the table.
    const int withArrow = sink.repaints;
    for (int tick = 0; tick < 3; ++tick)
        table.OnMarkerTimer();
    EXPECT_EQ(sink.repaints, withArrow);
    EXPECT_EQ(sink.markerRepaints, 3);
    // The frame also advanced during the three ticks without an arrow, so 3 + 3 = 6.
    EXPECT_EQ(table.markerFrame, 6);
}
