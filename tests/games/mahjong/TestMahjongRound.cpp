// A mahjong round on a recording table: the deal on the walls, draws and
// discards, claims, flowers, the count-downs with automatic play and both
// trustees, both scenes and the round's end, and refusals that change nothing.
#include <gtest/gtest.h>

#include "FakeMahjongTable.h"
#include "MeldRecord.h"
#include "RecordBytes.h"

using namespace mahjong;
using namespace mahjong_test;

namespace {

// Chair 1 (the player) is not the banker: 13 tiles.
const std::vector<BYTE> kMyTiles = {0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x31, 0x31, 0x35};

class Round : public testing::Test {
protected:
    void SetUp() override
    {
        fake().SeatBoth();
        session().ResetRoundState();
    }
    FakeMahjongTable& fake() { return rig.fake; }
    TableState& table() { return rig.table; }
    GameSession& session() { return rig.session; }
    bool Message(WORD sub, const RecordBytes& record)
    {
        return session().HandleGameMessage(sub, record.data(), record.size());
    }
    void StartRound(WORD banker = 0, std::int64_t baseBet = 100)
    {
        std::vector<BYTE> tiles = kMyTiles;
        if (banker == 1)
            tiles.push_back(0x36);
        ASSERT_TRUE(Message(kSubRoundStart, RoundStartRecord(banker, banker, tiles, baseBet)));
        fake().ClearRecords();
    }
    int Held(TileCode tile) { return session().m_hand[CGameLogic::TileToIndex(tile)]; }

    SessionRig rig;
};

} // namespace

TEST_F(Round, TheRoundStartDealsOnTheWallsAndShowsTheHands)
{
    // Banker 0, e = 1: the first wall is chair (0 + 7 - 1) % 2 = 0; d = 3
    // leaves 4 tiles at its tail end, so 27 dealt tiles end at 31 of its 36.
    ASSERT_TRUE(Message(kSubRoundStart, RoundStartRecord(0, 0, kMyTiles, 123456, 3, 1)));
    EXPECT_EQ(fake().status, kStatusPlaying);
    EXPECT_EQ(session().m_taken[0][1], 27);
    EXPECT_EQ(session().m_headWallChair, 0);
    EXPECT_EQ(table().walls[kTopView].tail, 27);
    EXPECT_EQ(table().baseBet, 123456);
    EXPECT_EQ(table().bankerChair, kTopView);
    EXPECT_EQ(table().opponentHand.count, 13);
    EXPECT_EQ(table().opponentHand.drawn, 1);
    EXPECT_EQ(table().hand.Count(), 13);
    EXPECT_EQ(table().hand.drawn, 0);
    EXPECT_EQ(table().hand.enabled, 1);
    EXPECT_EQ(Held(0x01), 2);
    EXPECT_EQ(fake().timerStarts.back(), (TimerStart {0, kClockAction, 15}));
    EXPECT_EQ(table().currentChair, kTopView);

    // With a stack value of 18 the first wall has 2 tiles left: the other
    // wall gives 25 from its head, and its head is where draws go on.
    SessionRig other;
    other.fake.SeatBoth();
    ASSERT_TRUE(other.session.HandleGameMessage(kSubRoundStart, RoundStartRecord(0, 0, kMyTiles, 1, 18, 1).data(), 32));
    EXPECT_EQ(other.session.m_taken[0][1], 2);
    EXPECT_EQ(other.session.m_taken[1][0], 25);
    EXPECT_EQ(other.session.m_headWallChair, 1);
    // A stack value past the wall takes nothing there (no wrap-around).
    ASSERT_TRUE(other.session.HandleGameMessage(kSubRoundStart, RoundStartRecord(0, 0, kMyTiles, 1, 200, 1).data(), 32));
    EXPECT_EQ(other.session.m_taken[0][1], 0);
    EXPECT_EQ(other.session.m_taken[1][0], 27);
    // A wall value past banker + 7 still names a chair: (0 + 7 - 8) mod 2 = 1.
    ASSERT_TRUE(other.session.HandleGameMessage(kSubRoundStart, RoundStartRecord(0, 0, kMyTiles, 1, 3, 8).data(), 32));
    EXPECT_EQ(other.session.m_taken[1][1], 27);
    EXPECT_EQ(other.session.m_headWallChair, 1);
}

TEST_F(Round, AnUnclaimedDiscardMovesToItsRowAtTheNextDraw)
{
    StartRound();
    ASSERT_TRUE(Message(kSubDiscard, DiscardRecord(0, 0x33)));
    EXPECT_EQ(table().lastDiscardChair, kTopView);
    EXPECT_EQ(table().discards[kTopView].count, 0);
    EXPECT_EQ(fake().sounds.back(), u"BOY/F_3.WAV");

    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x09, 0, 1)));
    EXPECT_EQ(table().discards[kTopView].count, 1);
    EXPECT_EQ(table().discards[kTopView].tiles[0], 0x33);
    EXPECT_EQ(table().arrowChair, kTopView);
    EXPECT_EQ(table().lastDiscardChair, kNoViewChair);
    EXPECT_EQ(table().hand.drawn, 0x09);
    EXPECT_EQ(Held(0x09), 2);
    EXPECT_EQ(table().outCardTip, 1);
    EXPECT_EQ(fake().timerStarts.back(), (TimerStart {1, kClockAction, 15}));
    EXPECT_EQ(session().m_taken[0][0], 1); // the draw came from the head wall

    // The own discard: the request, and nothing shown until the next draw.
    session().OnDiscard(0x35);
    ASSERT_EQ(fake().sent.size(), 1u);
    EXPECT_EQ(fake().sent[0], (SentMessage {kSubDiscardRequest, {0x35}}));
    EXPECT_EQ(Held(0x35), 0);
    EXPECT_EQ(table().hand.drawn, 0);
    EXPECT_EQ(table().lastDiscardChair, 2);
    EXPECT_EQ(fake().running.count(kClockAction), 0u);
    ASSERT_TRUE(Message(kSubDiscard, DiscardRecord(1, 0x35))); // the server's echo
    EXPECT_EQ(table().lastDiscardChair, 2);
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x01, 0, 0)));
    EXPECT_EQ(table().discards[kBottomView].tiles[0], 0x35);
    EXPECT_EQ(table().opponentHand.drawn, 1);

    // Out of turn, a click discards nothing.
    session().OnDiscard(0x01);
    EXPECT_EQ(fake().sent.size(), 1u);
}

TEST_F(Round, AnOwnFlowerGoesStraightBack)
{
    StartRound();
    fake().timerStarts.clear();
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x43, ActionHu, 1)));
    ASSERT_EQ(fake().sent.size(), 1u);
    EXPECT_EQ(fake().sent[0], (SentMessage {kSubFlowerRequest, {0x43}}));
    EXPECT_FALSE(table().actionPanel.visible);
    EXPECT_TRUE(fake().timerStarts.empty());
    EXPECT_EQ(table().hand.drawn, 0);
}

TEST_F(Round, ClaimsLayMeldsAndAKongOnAPungKeepsItsSlot)
{
    StartRound();
    ASSERT_TRUE(Message(kSubDiscard, DiscardRecord(0, 0x31)));
    ASSERT_TRUE(Message(kSubActionOffer, OfferRecord(ActionPeng, 0x31)));
    EXPECT_TRUE(table().actionPanel.visible);
    EXPECT_EQ(table().actionPanel.RowCount(), 1);
    session().OnAction(ActionPeng, 0x31);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubActionRequest, {0x08, 0x31}}));
    EXPECT_EQ(table().waitTip, 1);

    ASSERT_TRUE(Message(kSubActionResult, ResultRecord(1, 0, ActionPeng, 0x31)));
    EXPECT_EQ(session().m_meldCounts[1], 1);
    EXPECT_EQ(Held(0x31), 0);
    EXPECT_EQ(table().hand.Count(), 10); // eleven left, the last shown apart
    EXPECT_EQ(table().hand.drawn, 0x35);
    EXPECT_EQ(table().melds[kBottomView][0].count, 3);
    EXPECT_EQ(table().lastDiscardChair, kNoViewChair);
    EXPECT_EQ(table().actionCodes[kBottomView], ActionPeng);
    EXPECT_EQ(session().m_currentChair, 1);
    EXPECT_EQ(fake().sounds.back(), u"GIRL/PENG.WAV");

    session().OnDiscard(0x35);
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x31, ActionGang, 1)));
    EXPECT_EQ(table().actionPanel.RowCount(), 1); // the kong on the pung
    EXPECT_EQ(table().actionPanel.gangTiles[0], 0x31);
    ASSERT_TRUE(Message(kSubActionResult, ResultRecord(1, 1, ActionGang, 0x31)));
    EXPECT_EQ(session().m_meldCounts[1], 1);
    EXPECT_EQ(session().m_melds[1][0].kind, ActionGang);
    EXPECT_EQ(table().melds[kBottomView][0].count, 4);
    EXPECT_EQ(table().melds[kBottomView][0].display, 1);
    EXPECT_EQ(session().m_currentChair, kNoChair);

    // The opponent's concealed kong lies face down.
    ASSERT_TRUE(Message(kSubActionResult, ResultRecord(0, 0, ActionGang, 0x07)));
    EXPECT_EQ(table().melds[kTopView][0].display, 0);
    EXPECT_EQ(table().opponentHand.count, 10);
}

TEST_F(Round, ResultsTheTableCannotHoldChangeNothing)
{
    StartRound();
    // A pung of a tile the hand lacks, and a fifth meld.
    EXPECT_FALSE(Message(kSubActionResult, ResultRecord(1, 0, ActionPeng, 0x37)));
    EXPECT_EQ(session().m_meldCounts[1], 0);
    for (TileCode centre : {0x32, 0x33, 0x34, 0x36})
        ASSERT_TRUE(Message(kSubActionResult, ResultRecord(0, 1, ActionPeng, centre)));
    const auto melds = session().m_melds;
    EXPECT_FALSE(Message(kSubActionResult, ResultRecord(0, 1, ActionPeng, 0x37)));
    EXPECT_EQ(session().m_meldCounts[0], 4);
    EXPECT_EQ(session().m_melds[0][3].centre, melds[0][3].centre);

    // A draw beyond 14 tiles, an own draw of a non-tile, hostile sizes.
    const TileCounts hand = session().m_hand;
    EXPECT_FALSE(Message(kSubDraw, DrawRecord(0x0A, 0, 1)));
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x09, 0, 1)));
    EXPECT_FALSE(Message(kSubDraw, DrawRecord(0x08, 0, 1)));
    EXPECT_EQ(Held(0x08), hand[CGameLogic::TileToIndex(0x08)]);
    for (WORD sub = 100; sub <= 110; ++sub)
        EXPECT_FALSE(session().HandleGameMessage(sub, RecordBytes(3).data(), 3)) << sub;
    EXPECT_TRUE(session().HandleGameMessage(111, nullptr, 0));
    EXPECT_FALSE(Message(kSubChipOffer, RecordBytes(24).u16(0, 0).i64(8, INT64_MAX / 10)));
}

TEST_F(Round, TheActionCountDownPlaysOnItsOwn)
{
    StartRound();
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x37, 0, 1)));
    fake().ClearRecords();
    // A tick with time left does nothing; warnings from 3 seconds on.
    session().OnGameClockTick(1, 10, kClockAction);
    EXPECT_TRUE(fake().sent.empty());
    session().OnGameClockTick(1, 3, kClockAction);
    EXPECT_EQ(fake().sounds.back(), u"GAME_WARN.wav");
    // At 0 the drawn tile is discarded and the time-out counted.
    session().OnGameClockTick(1, 0, kClockAction);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubDiscardRequest, {0x37}}));
    EXPECT_EQ(session().m_timeOuts, 1);

    // On an offer, a time-out passes.
    ASSERT_TRUE(Message(kSubDiscard, DiscardRecord(0, 0x31)));
    ASSERT_TRUE(Message(kSubActionOffer, OfferRecord(ActionPeng | ActionHu, 0x31)));
    session().OnGameClockTick(1, 0, kClockAction);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubActionRequest, {0, 0}}));
    EXPECT_FALSE(table().actionPanel.visible);
    EXPECT_EQ(session().m_timeOuts, 2);

    // The third writes the line; the next tick switches the system trustee on.
    ASSERT_TRUE(Message(kSubActionOffer, OfferRecord(ActionPeng, 0x31)));
    session().OnGameClockTick(1, 0, kClockAction);
    EXPECT_EQ(fake().chat.back(), u"由于您多次超时，切换为“系统托管”模式.");
    EXPECT_EQ(session().m_trustee, 0);
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x36, ActionHu, 1)));
    fake().ClearRecords();
    session().OnGameClockTick(1, 15, kClockAction);
    ASSERT_EQ(fake().sent.size(), 1u);
    EXPECT_EQ(fake().sent[0], (SentMessage {kSubTrusteeRequest, {1}}));
    EXPECT_EQ(session().m_trustee, 1);
    EXPECT_EQ(table().Button(kButtonTrustee).image, u"STOP_TRUSTEE.bmp");
    // Under trustee the first tick with 14 seconds or less acts, and an
    // offered win is not claimed: the drawn tile goes.
    session().OnGameClockTick(1, 14, kClockAction);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubDiscardRequest, {0x36}}));
    EXPECT_EQ(session().m_timeOuts, 0);
    // The other chair's count-down never acts for the player.
    fake().ClearRecords();
    session().OnGameClockTick(0, 0, kClockAction);
    EXPECT_TRUE(fake().sent.empty());
}

TEST_F(Round, AReadyHandDiscardsOnlyWhatKeepsItReady)
{
    // 1112345678999 + drawn 5: ready on many tiles; discarding a 5 keeps it.
    SessionRig& r = rig;
    r.fake.myChair = 1;
    const std::vector<BYTE> tiles = {0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09};
    ASSERT_TRUE(r.session.HandleGameMessage(kSubRoundStart, RoundStartRecord(0, 0, tiles, 10).data(), 32));
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x31, 0, 1)));
    EXPECT_TRUE(table().actionPanel.visible);
    EXPECT_TRUE(table().actionPanel.TingEnabled());
    session().OnTing();
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubTingRequest, {}}));
    EXPECT_EQ(fake().chat.back(), u"请选择胡口牌");
    fake().ClearRecords();
    session().OnDiscard(0x01); // the hand would wait on nothing
    EXPECT_EQ(fake().chat.back(), u"出此牌不符合游戏规则!");
    EXPECT_TRUE(fake().sent.empty());
    session().OnDiscard(0x31);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubDiscardRequest, {0x31}}));
    EXPECT_EQ(session().m_ready, 1);
    EXPECT_EQ(session().m_readyPending, 0);

    // Ready, with no panel: the drawn tile goes at the first tick.
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x32, 0, 1)));
    fake().ClearRecords();
    session().OnGameClockTick(1, 15, kClockAction);
    EXPECT_TRUE(fake().sent.empty());
    session().OnGameClockTick(1, 14, kClockAction);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubDiscardRequest, {0x32}}));
    EXPECT_EQ(session().m_timeOuts, 0);
    // With a win offered, the player has the whole count-down.
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x05, ActionHu, 1)));
    fake().ClearRecords();
    session().OnGameClockTick(1, 14, kClockAction);
    EXPECT_TRUE(fake().sent.empty());
    session().OnAction(ActionHu, 0);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubActionRequest, {0x40, 0x00}}));
}

// A hand whose only wait is a fifth copy of a kind it holds four times is
// ready all the same: the discard that leaves it is taken.
TEST_F(Round, AWaitOnAKindHeldFourTimesKeepsTheHandReady)
{
    fake().myChair = 1;
    const std::vector<BYTE> tiles = {0x01, 0x01, 0x01, 0x01, 0x05, 0x05, 0x05, 0x07, 0x07, 0x07, 0x09, 0x09, 0x09};
    ASSERT_TRUE(Message(kSubRoundStart, RoundStartRecord(0, 0, tiles, 10)));
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x31, 0, 1)));
    session().OnTing();
    fake().ClearRecords();
    session().OnDiscard(0x31);
    EXPECT_EQ(fake().sent, (std::vector<SentMessage> {{kSubDiscardRequest, {0x31}}}));
    EXPECT_TRUE(fake().chat.empty());
    EXPECT_EQ(session().m_ready, 1);
}

// A pending ready hand whose drawn tile would break it: at the count-down's
// end every held kind is tried and the last one that keeps a wait goes.
TEST_F(Round, TheAutomaticDiscardFallsBackToTheLastKindThatKeepsTheWait)
{
    fake().myChair = 1;
    // Drawing a third east wind: only a 1 or the south wind can go.
    const std::vector<BYTE> tiles = {0x01, 0x01, 0x02, 0x03, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x31, 0x31, 0x32};
    ASSERT_TRUE(Message(kSubRoundStart, RoundStartRecord(0, 0, tiles, 10)));
    ASSERT_TRUE(Message(kSubDraw, DrawRecord(0x31, 0, 1)));
    ASSERT_TRUE(table().actionPanel.TingEnabled());
    session().OnTing();
    ASSERT_EQ(session().m_readyPending, 1);
    fake().ClearRecords();
    session().OnGameClockTick(1, 14, kClockAction);
    EXPECT_TRUE(fake().sent.empty()) << "a pending ready hand is no automatic play";
    session().OnGameClockTick(1, 0, kClockAction);
    EXPECT_EQ(fake().sent, (std::vector<SentMessage> {{kSubDiscardRequest, {0x32}}}));
    EXPECT_EQ(Held(0x31), 3);
    EXPECT_EQ(Held(0x32), 0);
}

TEST_F(Round, CommandsSendTheirRequests)
{
    ASSERT_TRUE(Message(kSubChipOffer, RecordBytes(24).u16(0, 0).i64(8, 0).u8(16, 0)));
    EXPECT_EQ(table().Button(kButtonChips12).caption, u"1");
    EXPECT_EQ(table().Button(kButtonChips8).caption, u"0");
    EXPECT_TRUE(table().Button(kButtonChips4).visible);
    EXPECT_EQ(fake().timerStarts.back(), (TimerStart {1, kClockChip, 15}));
    ASSERT_TRUE(Message(kSubChipOffer, RecordBytes(24).u16(0, 0).i64(8, 12345).u8(16, 0)));
    EXPECT_EQ(table().Button(kButtonChips12).caption, u"14 8140");
    fake().ClearRecords();
    session().OnGameClockTick(1, 0, kClockChip); // the count-down chooses x12
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubChipChoice, BuildChipChoice(1, 12345 * 12)}));
    EXPECT_FALSE(table().Button(kButtonChips12).visible);
    session().OnStake(4);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubChipChoice, BuildChipChoice(1, 12345 * 4)}));

    fake().ClearRecords();
    session().OnTrusteeSwitch();
    session().OnTrusteeSwitch();
    EXPECT_EQ(fake().sent, (std::vector<SentMessage> {{kSubTrusteeRequest, {1}}, {kSubTrusteeRequest, {0}}}));
    EXPECT_EQ(fake().chat, (std::vector<std::u16string> {u"您选择了托管功能.", u"您取消了托管功能."}));

    // Passing on the own turn sends nothing.
    StartRound(1);
    session().OnAction(0, 0);
    EXPECT_TRUE(fake().sent.empty());

    session().OnStart();
    EXPECT_EQ(fake().readyReports, 1);
    EXPECT_EQ(table().walls[kTopView].tail, 2);
    EXPECT_EQ(table().hand.Count(), 0);
    EXPECT_EQ(fake().sounds.back(), u"HIT_BUTTON.WAV");

    // The free count-down closes the window at 0.
    EXPECT_TRUE(session().OnGameClockTick(1, 5, kClockFree));
    EXPECT_FALSE(session().OnGameClockTick(1, 0, kClockFree));
    EXPECT_EQ(fake().closeRequests, 1);
}

TEST_F(Round, TheTrusteeNoticeTellsOthersTurns)
{
    ASSERT_TRUE(Message(kSubTrusteeNotice, RecordBytes(4).u8(0, 1).u16(2, 0)));
    EXPECT_EQ(table().trusteeFlags[kTopView], 1);
    EXPECT_EQ(fake().chat.back(), u"玩家[东家]选择了托管功能.");
    ASSERT_TRUE(Message(kSubTrusteeNotice, RecordBytes(4).u8(0, 1).u16(2, 1)));
    EXPECT_EQ(fake().chat.size(), 1u); // the player's own is told by the switch
    fake().users.erase(0);
    EXPECT_FALSE(Message(kSubTrusteeNotice, RecordBytes(4).u8(0, 0).u16(2, 0)));
    EXPECT_EQ(table().trusteeFlags[kTopView], 0);
}

TEST_F(Round, TheFlowerSwapRefillsTheHandsAndTakesFromTheWalls)
{
    StartRound();
    const int takenBefore = session().m_taken[0][0];
    RecordBytes swap(38, 0);
    swap.u8(2, 0).u16(4, 2).u16(6, 1).tiles(8, {0x41, 0x42}).tiles(16, {0x48}).tiles(24, kMyTiles);
    ASSERT_TRUE(Message(kSubFlowerSwap, swap));
    EXPECT_EQ(table().flowers[kTopView].count, 2);
    EXPECT_EQ(table().flowers[kBottomView].tiles[0], 0x48);
    EXPECT_EQ(session().m_taken[0][0], takenBefore + 3);
    EXPECT_EQ(table().hand.Count(), 13);
}

TEST_F(Round, TheRoundEndFillsTheSheetAndTheChat)
{
    StartRound();
    ASSERT_TRUE(Message(kSubActionResult, ResultRecord(1, 0, ActionPeng, 0x01)));
    session().OnTrusteeSwitch();
    fake().ClearRecords();
    RecordBytes end(728);
    // Chair 1 wins on chair 0's 0x02; the server lists both hands out of
    // order.
    end.u16(4, 0).u8(6, 0x02).i32(8, 0).i32(12, 1).i32(24, -300).i32(28, 300).u8(32, 4).u8(33, 5)
        .tiles(34, {0x35, 0x31, 0x07, 0x01}).tiles(48, {0x09, 0x04, 0x02, 0x03, 0x09});
    ASSERT_TRUE(Message(kSubRoundEnd, end));
    EXPECT_EQ(fake().status, kStatusFree);
    EXPECT_EQ(fake().chat[0], u"\n东家: -300\n西家: +300\n");
    const ScoreSheet& sheet = table().scoreSheet;
    EXPECT_TRUE(sheet.visible);
    // Both hands are laid open in order, the winning tile last.
    const std::vector<TileCode> winning = {0x03, 0x04, 0x09, 0x09, 0x02};
    EXPECT_EQ(sheet.record.tileCount, 5);
    EXPECT_EQ(std::vector<TileCode>(sheet.record.tiles.begin(), sheet.record.tiles.begin() + 5), winning);
    const CTableCard& mine = table().openHands[kBottomView];
    EXPECT_EQ(std::vector<TileCode>(mine.tiles.begin(), mine.tiles.begin() + mine.count), winning);
    const CTableCard& theirs = table().openHands[kTopView];
    EXPECT_EQ(std::vector<TileCode>(theirs.tiles.begin(), theirs.tiles.begin() + theirs.count),
              (std::vector<TileCode> {0x01, 0x07, 0x31, 0x35}));
    EXPECT_EQ(sheet.meldCount, 1);
    EXPECT_EQ(sheet.record.names[1], u"西家");
    EXPECT_EQ(table().openHands[kBottomView].count, 5);
    EXPECT_EQ(table().actionCodes[kBottomView], ActionHu);
    EXPECT_TRUE(table().Button(kButtonStart).visible);
    EXPECT_EQ(fake().running[kClockFree], 1);
    EXPECT_EQ(fake().sounds[0], u"GAME_WIN.WAV");
    // The trustee was switched off with its line and request.
    EXPECT_EQ(session().m_trustee, 0);
    EXPECT_EQ(fake().sent.back(), (SentMessage {kSubTrusteeRequest, {0}}));

    // A draw game: no hand on the sheet; zero scores without a sign.
    fake().ClearRecords();
    ASSERT_TRUE(Message(kSubRoundEnd, RecordBytes(728, 0).u16(4, 0xFFFF)));
    EXPECT_EQ(table().scoreSheet.record.tileCount, 0);
    EXPECT_EQ(fake().chat[0], u"\n东家: 0\n西家: 0\n");
    EXPECT_EQ(fake().sounds[0], u"GAME_END.WAV");
}

TEST_F(Round, ScenesRestoreTheTable)
{
    ASSERT_TRUE(session().HandleGameScene(kStatusFree, RecordBytes(8, 0).u16(4, 0).u8(6, 1).data(), 8));
    EXPECT_TRUE(table().Button(kButtonStart).visible);
    EXPECT_TRUE(table().Button(kButtonTrustee).enabled);
    EXPECT_EQ(table().trusteeFlags[kTopView], 1);
    EXPECT_EQ(table().walls[kBottomView].tail, 2);
    EXPECT_EQ(fake().running[kClockFree], 1);
    EXPECT_EQ(fake().viewTimers[kTimerDiscardMarker], 250u);
    EXPECT_FALSE(session().HandleGameScene(kStatusFree, RecordBytes(9, 0).data(), 9));
    EXPECT_FALSE(session().HandleGameScene(7, RecordBytes(8, 0).data(), 8));

    // Playing: chair 1 to discard, a concealed kong and a pung, ready, 40 left.
    RecordBytes play(212, 0);
    BYTE kong[6], pung[6];
    WriteMeldRecord(tagMeldRecord {ActionGang, 0x33, 0, 0, 1}, kong);
    WriteMeldRecord(tagMeldRecord {ActionPeng, 0x02, 1, 0, 0}, pung);
    play.u8(4, 3).u8(5, 1).u16(6, 0).u16(8, 1).u8(10, 0).u8(11, 0).u8(12, 0).u8(13, 1).u8(14, 40).u8(15, 0).u8(16, 1)
        .u16(18, 0xFFFF).u8(20, 0).u8(21, 3).u8(22, 0).tiles(23, {0x31, 0x32, 0x45})
        .u8(143, 8).tiles(144, {0x05, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x04}).u8(158, 0x06)
        .u8(159, 0).u8(160, 2).tiles(162 + 24, std::vector<BYTE>(kong, kong + 6))
        .tiles(162 + 30, std::vector<BYTE>(pung, pung + 6));
    ASSERT_TRUE(session().HandleGameScene(kStatusPlaying, play.data(), play.size()));
    EXPECT_EQ(session().m_trustee, 1);
    EXPECT_EQ(table().Button(kButtonTrustee).image, u"STOP_TRUSTEE.bmp");
    EXPECT_EQ(session().m_ready, 1);
    EXPECT_EQ(table().tingFlags[kBottomView], 1);
    EXPECT_EQ(table().melds[kBottomView][0].display, 0);
    EXPECT_EQ(table().melds[kBottomView][1].count, 3);
    EXPECT_EQ(table().hand.Count(), 7);
    EXPECT_EQ(table().hand.drawn, 0x06); // the drawn tile taken out and put last
    EXPECT_EQ(table().discards[kTopView].count, 3);
    EXPECT_EQ(table().opponentHand.count, 13);
    // 32 tiles out: 30 from the tail of wall 0 (after its 2 and the 4 the
    // stack value skips), the other 2 from the head of wall 1.
    EXPECT_EQ(session().m_taken[0][1], 2 + 30);
    EXPECT_EQ(session().m_taken[1][0], 2);
    EXPECT_EQ(table().flowers[kBottomView].count, 0);
    EXPECT_EQ(fake().running[kClockAction], 1);
    EXPECT_EQ(session().m_timeOuts, 0);
}

TEST_F(Round, ALookerOnSeesNoPanelAndBacksUnlessAllowed)
{
    fake().lookon = true;
    fake().allowLookon = false;
    ASSERT_TRUE(Message(kSubRoundStart, RoundStartRecord(0, 0, kMyTiles, 5)));
    EXPECT_EQ(table().hand.showFaces, 0);
    EXPECT_EQ(table().hand.enabled, 0);
    ASSERT_TRUE(Message(kSubActionOffer, OfferRecord(ActionPeng, 0x01)));
    EXPECT_FALSE(table().actionPanel.visible);
    ASSERT_TRUE(Message(kSubChipOffer, RecordBytes(24).u16(0, 0).i64(8, 5).u8(16, 0)));
    EXPECT_FALSE(table().Button(kButtonChips12).visible);
    // The watched chair's discard leaves its hand.
    ASSERT_TRUE(Message(kSubDiscard, DiscardRecord(1, 0x35)));
    EXPECT_EQ(Held(0x35), 0);
    EXPECT_FALSE(Message(kSubDiscard, DiscardRecord(1, 0x37)));
}
