/*
 * Runs the client side of a mahjong round between two chairs. Server messages and scenes are
 * parsed, checked against the state held here, then applied to that state and mirrored on the
 * table's drawing objects, while the host supplies seats, clocks, sounds and the sending of
 * requests. Player commands and clock ticks take the other way: they change the local state and
 * send a request. The hand is kept as a count per tile kind, and the drawn hand is mostly rebuilt
 * from it. A round-start message, a flower swap or a play scene replaces that hand outright;
 * draws, discards and claims then change it step by step.
 */
#include "GameSession.h"

#include <algorithm>
#include <limits>

#include "AmountText.h"

namespace mahjong {

namespace {

constexpr int kDealtTiles = 27; // 13 + 14

// Adds up the per-kind counts, so three copies of one kind count as 3. OnDraw uses the sum to see
// whether the hand has room.
int HandTotal(const TileCounts& counts)
{
    int total = 0;
    for (BYTE count : counts)
        total += count;
    return total;
}

// A hand laid open at the round's end reads in order, whatever order the
// server listed it in; a winner's winning tile stands last.
void LayOpen(HandTiles& tiles, std::size_t count, TileCode winningTile, bool winner)
{
    const auto first = tiles.begin();
    // The count comes from a message, so it is capped at the array's size to keep the sort inside
    // the array.
    const auto last = first + std::ptrdiff_t(std::min(count, tiles.size()));
    std::sort(first, last);
    const auto winning = std::find(first, last, winningTile);
    // Rotating by one moves the winning tile to the end and keeps the rest in order: 1 2 3 4 with
    // winning tile 2 becomes 1 3 4 2. With several copies the first is moved. The test against
    // last matters because winning + 1 would otherwise step past the range; 0 stands for no
    // winning tile.
    if (winner && winningTile != 0 && winning != last)
        std::rotate(winning, winning + 1, last);
}

} // namespace

GameSession::GameSession(IGameHost& host, TableState& table) : m_host(host), m_table(table) {}

// Turns a chair into a position on this screen. The result indexes the table's per-view arrays, so
// a chair off the table or a view out of range becomes kNoViewChair, and callers have one value to
// test before indexing.
WORD GameSession::ViewOf(WORD chair) const
{
    if (!IsTableChair(chair))
        return kNoViewChair;
    const WORD view = m_host.SwitchViewChairID(chair);
    return view < kViewChairs ? view : kNoViewChair;
}

// Puts back everything a round touches, including the banker, the stake, the trustee switch, the
// time-out count and the walls. ClearRoundState is the lighter version that leaves those alone.
void GameSession::ResetRoundState()
{
    m_bankerChair = kNoChair;
    m_currentChair = kNoChair;
    m_chipBase = 0;
    m_chipChair = kNoChair;
    m_baseBet = 0;
    m_ready = m_readyPending = m_trustee = 0;
    m_timeOuts = 0;
    m_headWallChair = 0;
    m_taken = {};
    m_hand.fill(0);
    m_meldCounts.fill(0);
    m_melds = {};
    m_lastDiscardChair = kNoChair;
    m_lastDiscardTile = 0;
}

// Forgets the hand, the melds, the turn and the ready state between rounds, but keeps the banker,
// the stake, the trustee switch and the time-out count. The wall counts are not touched either;
// OnStart resets them itself just before calling this.
void GameSession::ClearRoundState()
{
    m_currentChair = kNoChair;
    m_lastDiscardChair = kNoChair;
    m_lastDiscardTile = 0;
    m_ready = m_readyPending = 0;
    m_meldCounts.fill(0);
    m_melds = {};
    m_hand.fill(0);
}

std::vector<TileCode> GameSession::SortedHand() const
{
    // The buffer is made as large as the largest hand first, then cut to the number of tiles
    // written.
    std::vector<TileCode> tiles(kMaxHandTiles, 0);
    const int n = m_logic.CountsToTiles(m_hand, tiles.data(), tiles.size());
    // A negative result would turn into a huge size in the cast, so it is raised to 0 and yields
    // an empty hand.
    tiles.resize(std::size_t(std::max(n, 0)));
    return tiles;
}

// Tells whether discarding this tile is allowed under a ready declaration. With no declaration
// made or pending every tile passes; otherwise the logic tests the hand and melds. OnDiscard uses
// it to refuse a tile and OnActionClock to find one that will be accepted.
bool GameSession::CheckDiscardKeepsTing(TileCode tile) const
{
    if (!m_ready && !m_readyPending)
        return true;
    const WORD me = m_host.GetMeChairID();
    if (!IsTableChair(me))
        return true;
    return m_logic.DiscardKeepsReady(m_hand, m_melds[me].data(), m_meldCounts[me], tile);
}

// --- Walls

void GameSession::ShowWalls()
{
    // Each wall has two counts, one for the tiles gone from either end: index 0 grows as tiles are
    // drawn in TakeWallTile, index 1 where DealWalls starts the deal.
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        if (view != kNoViewChair)
            m_table.walls[view].SetTaken(m_taken[chair][0], m_taken[chair][1], kWallTiles);
    }
}

// Takes one tile from the head of the current wall and redraws that wall. When both ends together
// have used the wall up, the head moves to the other wall and stays there for later draws.
void GameSession::TakeWallTile()
{
    WORD head = m_headWallChair < kChairCount ? m_headWallChair : 0;
    if (m_taken[head][0] + m_taken[head][1] >= kWallTiles) {
        // The walls are numbered 0 and 1, so 1 - head names the other one.
        head = WORD(1 - head);
        m_headWallChair = head;
    }
    if (m_taken[head][0] + m_taken[head][1] >= kWallTiles)
        return; // both walls are used up
    ++m_taken[head][0];
    const WORD view = ViewOf(head);
    if (view != kNoViewChair)
        m_table.walls[view].SetTaken(m_taken[head][0], m_taken[head][1], kWallTiles);
}

// Removes the tiles already dealt and records which wall the next draw comes from. m_bankerChair
// and m_taken must be set beforehand, as both feed the arithmetic. For banker 0 and a wall value
// of 10 the difference is -3, whose remainder is -1; adding 2 and taking the remainder again gives
// wall 1.
void GameSession::DealWalls(BYTE stackValue, BYTE wallChairValue, int remaining)
{
    // The wall value may exceed the banker's chair + 7: the chair is taken
    // as 0 or 1 whatever the sign of the difference.
    WORD wall = WORD(((int(m_bankerChair) + 7 - int(wallChairValue)) % 2 + 2) % 2);
    // A stack value past the wall's length leaves nothing to take there.
    int available = kWallTiles - m_taken[wall][1] - (2 * stackValue - 2);
    // A stack value of 3 skips 2 * 3 - 2 = 4 tiles, two for each stack before it. The clamp turns
    // a negative room into 0, so the whole deal then falls to the other wall.
    int take = std::clamp(std::min(available, remaining), 0, kWallTiles);
    m_taken[wall][1] = BYTE(m_taken[wall][1] + take);
    remaining -= take;
    if (remaining <= 0) {
        // The wall that met the last of the demand is where TakeWallTile goes on.
        m_headWallChair = wall;
    } else {
        // What the first wall could not give comes off the head end of the other: if 27 are wanted
        // and the first had room for 20, the other gives 7.
        wall = WORD(1 - wall);
        available = kWallTiles - m_taken[wall][1];
        take = std::clamp(std::min(available, remaining), 0, kWallTiles);
        m_taken[wall][0] = BYTE(m_taken[wall][0] + take);
        remaining -= take;
        if (remaining <= 0)
            m_headWallChair = wall;
    }
    ShowWalls();
}

// --- Kong choices and the action panel

tagGangChoices GameSession::OwnGangChoices() const
{
    // Searches the own hand and melds for kongs. A chair off the table has no entry in the meld
    // arrays, so it gets the default, empty set of choices.
    tagGangChoices choices;
    const WORD me = m_host.GetMeChairID();
    if (IsTableChair(me))
        m_logic.FindGangChoices(m_hand, m_melds[me].data(), m_meldCounts[me], choices);
    return choices;
}

tagGangChoices GameSession::OfferedGangChoices(ActionMask mask, TileCode tile) const
{
    tagGangChoices choices;
    if (!(mask & ActionGang))
        return choices;
    // With no chair on turn, a discard is waiting to be claimed, so the kong can be made with that
    // one tile. On a turn, or without a tile, the kongs have to be looked for in the own hand.
    if (m_currentChair == kNoChair && tile != 0) {
        choices.count = 1;
        choices.tiles[0] = tile;
        return choices;
    }
    return OwnGangChoices();
}

void GameSession::ShowActionPanel(ActionMask mask, TileCode tile)
{
    // Tile 0 means that no single tile is on offer, and the choices are searched for in m_hand.
    // The hand must therefore be up to date before this is called.
    tagGangChoices choices;
    if (tile != 0) {
        choices.count = 1;
        choices.tiles[0] = tile;
    } else {
        choices = OwnGangChoices();
    }
    if (!m_host.IsLookonMode())
        m_table.ShowActions(tile, mask, choices);
}

// --- Voices

void GameSession::PlayDiscardVoice(WORD chair, TileCode tile)
{
    // The tile is checked as well as the chair, because its two halves pick the file name below.
    if (chair > 3 || !CGameLogic::IsValidTile(tile))
        return;
    const std::optional<SeatUser> user = m_host.UserAt(chair);
    if (!user)
        return;
    const std::u16string folder = user->gender == 1 ? u"GIRL/" : u"BOY/";
    // The high half of the code is the suit and the low half the value: 0x15 splits into 1 and 5
    // and plays S_5.WAV. Suits above 3 share one file.
    const int suit = tile >> 4;
    const int value = tile & 0x0F;
    CString file;
    switch (suit) {
    case 0: file.Format(u"W_%d.WAV", value); break;
    case 1: file.Format(u"S_%d.WAV", value); break;
    case 2: file.Format(u"T_%d.WAV", value); break;
    case 3: file.Format(u"F_%d.WAV", value); break;
    default: file = u"Flower.wav"; break;
    }
    m_host.PlaySound(folder + file.str());
}

void GameSession::PlayActionVoice(WORD chair, BYTE action)
{
    if (chair > 3)
        return;
    const std::optional<SeatUser> user = m_host.UserAt(chair);
    if (!user)
        return;
    const char16_t* file = nullptr;
    // The code is compared whole, not bit by bit, so a value that matches no case, such as a mix
    // of several actions, stays silent.
    switch (action) {
    case 0: file = u"OUT_CARD.WAV"; break;
    case ActionChiLeft:
    case ActionChiCentre:
    case ActionChiRight: file = u"CHI.WAV"; break;
    case ActionPeng: file = u"PENG.WAV"; break;
    case ActionGang: file = u"GANG.WAV"; break;
    case ActionTing: file = u"TING.WAV"; break;
    case ActionHu: file = u"CHI_HU.WAV"; break;
    default: return;
    }
    m_host.PlaySound((user->gender == 1 ? u"GIRL/" : u"BOY/") + std::u16string(file));
}

// --- Messages

bool GameSession::HandleGameMessage(WORD sub, const BYTE* data, std::size_t size)
{
    // A false result means that the handler refused the message as malformed or as not fitting the
    // state. Unknown message numbers are accepted and ignored. Both discard messages share one
    // handler and differ in whether they stop the clock and play the voice.
    switch (sub) {
    case kSubRoundStart: return OnRoundStart(data, size);
    case kSubDiscard: return OnDiscardNotice(data, size, true);
    case kSubSilentDiscard: return OnDiscardNotice(data, size, false);
    case kSubDraw: return OnDraw(data, size);
    case kSubTingNotice: return OnTingNotice(data, size);
    case kSubActionOffer: return OnActionOffer(data, size);
    case kSubActionResult: return OnActionResult(data, size);
    case kSubRoundEnd: return OnRoundEnd(data, size);
    case kSubTrusteeNotice: return OnTrusteeNotice(data, size);
    case kSubFlowerSwap: return OnFlowerSwap(data, size);
    case kSubChipOffer: return OnChipOffer(data, size);
    default: return true;
    }
}

bool GameSession::OnRoundStart(const BYTE* data, std::size_t size)
{
    // Parsing and the hand check both come before the first change, so a refused message leaves
    // the previous state as it was.
    const std::optional<RoundStart> start = ParseRoundStart(data, size);
    if (!start)
        return false;
    const WORD me = m_host.GetMeChairID();
    const bool lookon = m_host.IsLookonMode();
    // The banker starts with 14 tiles and the other chair with 13, so the last slot is not counted
    // for a chair that isn't the banker.
    const std::size_t dealt = me == start->banker ? kMaxHandTiles : kMaxHandTiles - 1;
    TileCounts hand {};
    // The result has to equal the number dealt; otherwise some tile could not be counted and the
    // hand would be short.
    if (m_logic.TilesToCounts(start->tiles.data(), dealt, hand) != int(dealt))
        return false;

    m_host.SetGameStatus(kStatusPlaying);
    m_table.CloseScoreSheet();
    m_table.SetCurrentChair(kNoViewChair);
    m_baseBet = start->baseBet;
    m_table.SetBaseBet(m_baseBet);
    m_ready = m_readyPending = 0;
    m_bankerChair = start->banker;
    m_currentChair = start->current;
    m_lastDiscardChair = kNoChair;
    m_lastDiscardTile = 0;
    m_meldCounts.fill(0);
    m_melds = {};
    m_hand = hand;

    m_table.SetTingFlag(kNoViewChair, 0);
    // A looker-on can neither use the hand nor see its faces.
    m_table.hand.enabled = lookon ? 0 : 1;
    m_table.hand.showFaces = lookon ? 0 : 1;
    m_table.SetBankerChair(ViewOf(m_bankerChair));
    m_table.SetArrowChair(kNoViewChair);
    // A player's table was emptied by OnStart when the ready button was pressed. A looker-on may
    // not have gone through that, so the leftovers of the last round are cleared here and in the
    // loop below.
    if (lookon) {
        m_table.SetTurnFlags(0, 0);
        m_table.ShowChairAction(kNoViewChair, 0);
        m_table.SetLastDiscard(kNoViewChair, 0);
    }

    // DealWalls adds to the counts it finds, so they go back to zero first. It also reads the
    // banker's chair, which was stored above.
    m_taken = {};
    DealWalls(start->stackValue, start->wallChairValue, kDealtTiles);

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        if (view == kNoViewChair)
            continue;
        // A concealed kong of an earlier round may have left this drawer face down.
        for (CWeaveCard& meld : m_table.melds[view])
            meld.display = 1;
        // The banker's fourteenth tile is shown apart as a drawn tile, since the banker discards
        // without drawing. For the other chair a 0 is passed instead.
        const bool banker = chair == m_bankerChair;
        if (view == kTopView)
            m_table.opponentHand.SetTileCount(13, banker);
        else
            m_table.hand.SetHand(start->tiles.data(), 13, banker ? start->tiles[13] : TileCode(0));
        if (lookon) {
            m_table.openHands[view].SetTiles(nullptr, 0);
            m_table.discards[view].SetDiscards(nullptr, 0);
            for (CWeaveCard& meld : m_table.melds[view])
                meld.SetTiles(nullptr, 0);
        }
    }
    // This player holds the opening turn; a looker-on had the flags cleared above.
    if (!lookon && m_currentChair == me)
        m_table.SetTurnFlags(1, 0);
    m_table.Redraw();
    if (!lookon)
        m_host.ActiveGameFrame();
    m_host.PlaySound(u"ADD_SCORE.wav");
    // Without a chair on turn there is nobody to time, so no clock is started.
    if (m_currentChair != kNoChair) {
        m_table.SetCurrentChair(ViewOf(m_currentChair));
        m_host.SetGameTimer(m_currentChair, kClockAction, kActionSeconds);
    }
    m_table.SetTrusteeFlag(kTopView, 0);
    m_table.SetTrusteeFlag(kBottomView, 0);
    return true;
}

bool GameSession::OnDiscardNotice(const BYTE* data, std::size_t size, bool withSound)
{
    const std::optional<Discard> discard = ParseDiscard(data, size);
    if (!discard)
        return false;
    const bool lookon = m_host.IsLookonMode();
    // For a looker-on the watched chair can be the same as the own chair number, so such a discard
    // isn't counted as made on this client.
    const bool mine = !lookon && IsMe(discard->chair);
    const WORD view = ViewOf(discard->chair);
    // A looker-on sees the watched chair's discard leave its hand: refuse one
    // it does not hold.
    if (!mine && view == kBottomView && m_hand[CGameLogic::TileToIndex(discard->tile)] == 0)
        return false;

    // No chair is on turn while the discard can be claimed. It is remembered until OnDraw moves it
    // to its row or OnActionResult uses it in a meld. This must happen for the own discard too,
    // because OnDiscard does not record it.
    m_currentChair = kNoChair;
    m_lastDiscardChair = discard->chair;
    m_lastDiscardTile = discard->tile;
    if (mine)
        return true; // the own discard left the hand when it was made
    if (withSound) {
        m_host.KillGameTimer(kClockAction);
        PlayDiscardVoice(discard->chair, discard->tile);
    }
    m_table.ShowChairAction(kNoViewChair, 0);
    m_table.SetLastDiscard(view, discard->tile);
    // The watched hand loses the tile from its counts and is redrawn from them, with 0 for the
    // drawn tile as the turn is over. The opponent's tiles are not known, so there the separate
    // drawn tile simply goes.
    if (view == kBottomView) {
        m_logic.RemoveTileCount(m_hand, discard->tile);
        const std::vector<TileCode> tiles = SortedHand();
        m_table.hand.SetHand(tiles.data(), WORD(tiles.size()), 0);
    } else {
        m_table.opponentHand.SetDrawnTile(false);
    }
    return true;
}

bool GameSession::OnDraw(const BYTE* data, std::size_t size)
{
    const std::optional<Draw> draw = ParseDraw(data, size);
    if (!draw)
        return false;
    const WORD view = ViewOf(draw->current);
    // A tile of 0 passes the turn without a draw: no wall tile is taken and no hand grows.
    const bool ownDraw = view == kBottomView && draw->tile != 0;
    if (ownDraw) {
        // The drawn tile joins the own hand: it must be a tile, and a hand
        // holds at most 14 tiles with its melds and 4 of a kind.
        if (!CGameLogic::IsValidTile(draw->tile))
            return false;
        const WORD me = m_host.GetMeChairID();
        const int melds = IsTableChair(me) ? m_meldCounts[me] : 0;
        // Each meld counts as 3 tiles, a kong too, because its fourth tile is made up for by an
        // extra draw. With 2 melds, 7 tiles in hand make 13 and leave room for one more, while 8
        // make 14 and the draw is refused. A flower skips the test since it does not join the
        // counts.
        if (!CGameLogic::IsFlowerTile(draw->tile)
            && (HandTotal(m_hand) + 3 * melds >= kMaxHandTiles
                || m_hand[CGameLogic::TileToIndex(draw->tile)] >= kCopiesPerKind))
            return false;
    }
    const bool lookon = m_host.IsLookonMode();
    m_currentChair = draw->current;

    // A discard still in the centre was not claimed: it goes to its row.
    if (m_lastDiscardChair != kNoChair && m_lastDiscardTile != 0) {
        const WORD discarder = ViewOf(m_lastDiscardChair);
        if (discarder != kNoViewChair) {
            // Flowers are laid out apart from ordinary discards.
            if (CGameLogic::IsFlowerTile(m_lastDiscardTile))
                m_table.flowers[discarder].AddFlower(m_lastDiscardTile);
            else
                m_table.discards[discarder].AddDiscard(m_lastDiscardTile);
        }
        m_table.SetArrowChair(discarder);
        m_table.SetLastDiscard(kNoViewChair, 0);
        // Forgetting the discard keeps the next draw from adding it to the row again.
        m_lastDiscardTile = 0;
        m_lastDiscardChair = kNoChair;
    }

    if (draw->tile != 0) {
        TakeWallTile();
        if (view == kTopView) {
            m_table.opponentHand.SetDrawnTile(true);
        } else if (view == kBottomView) {
            if (CGameLogic::IsFlowerTile(draw->tile)) {
                // A flower goes straight back to be swapped for another tile.
                m_host.SendData(kSubFlowerRequest, BuildFlowerRequest(draw->tile));
                // The wall tile has been taken off by now, but the flower stays out of m_hand, and
                // this call sets no turn flag, panel or clock for it.
                return true;
            }
            ++m_hand[CGameLogic::TileToIndex(draw->tile)];
            m_table.hand.SetDrawnTile(draw->tile);
        }
    }

    const bool myTurn = !lookon && IsMe(m_currentChair);
    if (myTurn) {
        m_host.ActiveGameFrame();
        // The offer joins what the server allows with a ready hand found locally. The search runs
        // after the drawn tile was counted into the hand, and is skipped once ready has been
        // declared.
        ActionMask mask = draw->mask;
        const WORD me = m_currentChair;
        if (!m_ready)
            mask |= m_logic.FindReadyHand(m_hand, m_melds[me].data(), m_meldCounts[me]);
        if (mask != 0) {
            // The kong search is needed just when a kong is on offer; otherwise an empty set goes
            // to the panel.
            const tagGangChoices choices = (mask & ActionGang) ? OwnGangChoices() : tagGangChoices {};
            m_table.ShowActions(draw->tile, mask, choices);
        }
    }
    m_table.SetTurnFlags(myTurn ? 1 : 0, 0);
    m_table.Redraw();
    m_table.SetCurrentChair(view);
    m_host.SetGameTimer(m_currentChair, kClockAction, kActionSeconds);
    return true;
}

bool GameSession::OnTingNotice(const BYTE* data, std::size_t size)
{
    // This changes the table's mark and plays the voice, nothing more. The own ready state is set
    // in OnTing and OnDiscard.
    const std::optional<WORD> chair = ParseTingNotice(data, size);
    if (!chair)
        return false;
    m_table.SetTingFlag(ViewOf(*chair), 1);
    PlayActionVoice(*chair, ActionTing);
    return true;
}

bool GameSession::OnActionOffer(const BYTE* data, std::size_t size)
{
    const std::optional<ActionOffer> offer = ParseActionOffer(data, size);
    if (!offer)
        return false;
    // Nothing needs answering here, so the message counts as handled.
    if (m_host.IsLookonMode() || offer->mask == 0)
        return true;
    const tagGangChoices choices = OfferedGangChoices(offer->mask, offer->tile);
    m_host.ActiveGameFrame();
    m_table.ShowActions(offer->tile, offer->mask, choices);
    m_table.SetCurrentChair(kNoViewChair);
    // The clock runs on the own chair although no seat is shown as being on turn. If it runs out
    // while m_currentChair is not this chair, OnActionClock answers with a pass.
    m_host.SetGameTimer(m_host.GetMeChairID(), kClockAction, kActionSeconds);
    return true;
}

bool GameSession::OnActionResult(const BYTE* data, std::size_t size)
{
    const std::optional<ActionResult> result = ParseActionResult(data, size);
    if (!result)
        return false;
    const WORD actor = result->actor;
    const bool lookon = m_host.IsLookonMode();
    const WORD actorView = ViewOf(actor);
    const bool actorIsOwnView = actorView == kBottomView;
    const bool kong = (result->code & ActionGang) != 0;

    // Work the meld out first: a result that the table cannot hold (a fifth
    // meld, tiles the own hand lacks) is refused and changes nothing.
    int slot = -1;
    bool upgraded = false;
    tagMeldRecord meld;
    // Tiles are removed from a copy, and m_hand takes it over once every check has passed.
    TileCounts hand = m_hand;
    if (result->code != 0) {
        auto& melds = m_melds[actor];
        // A kong whose tile matches an existing peng of this chair grows that meld in place and
        // keeps its slot. Any other claim needs a new slot, which is refused when the chair
        // already has the most melds allowed.
        if (kong)
            for (int i = 0; i < m_meldCounts[actor]; ++i)
                if (melds[std::size_t(i)].kind == ActionPeng && melds[std::size_t(i)].centre == result->centre) {
                    slot = i;
                    upgraded = true;
                }
        if (!upgraded) {
            if (m_meldCounts[actor] >= kMaxMelds)
                return false;
            slot = m_meldCounts[actor];
        }
        meld.kind = result->code;
        meld.centre = result->centre;
        meld.provider = result->provider;
        // The one concealed case is a new kong whose tile the actor supplied itself. A kong from
        // another's discard, a grown peng and every other claim are open.
        meld.exposed = (!kong || upgraded || result->provider != actor) ? 1 : 0;
        if (actorIsOwnView) {
            if (kong) {
                // A kong uses up every copy still in the hand, be it four for a concealed one,
                // three for a claimed one or one for a grown peng, so clearing the count fits all
                // three.
                hand[CGameLogic::TileToIndex(result->centre)] = 0;
            } else {
                TileCode tiles[4] = {};
                // For a peng the meld is three equal tiles: one is struck from the list as the
                // claimed tile and the hand must supply the other two. If it can't, the result is
                // refused.
                const int n = m_logic.ExpandMeld(meld.kind, meld.centre, tiles);
                TileCode list[4] = {};
                std::copy_n(tiles, n, list);
                // The claimed tile came from the discard, not from the hand.
                if (!m_logic.RemoveTiles(list, std::size_t(n), &result->centre, 1)
                    || !m_logic.RemoveTileCounts(hand, list, std::size_t(n - 1)))
                    return false;
            }
        }
    }

    // From here on the result is accepted and the state changes. A code of 0 skips this block, so
    // a discard in the centre stays remembered and the next draw puts it in its row.
    if (result->code != 0) {
        // The tile now belongs to a meld; left here, OnDraw would also add it to the discard row.
        m_lastDiscardTile = 0;
        m_lastDiscardChair = kNoChair;
        m_melds[actor][std::size_t(slot)] = meld;
        if (!upgraded)
            ++m_meldCounts[actor];
        TileCode tiles[4] = {};
        const int n = m_logic.ExpandMeld(meld.kind, meld.centre, tiles);
        if (actorView != kNoViewChair) {
            CWeaveCard& drawer = m_table.melds[actorView][std::size_t(slot)];
            drawer.SetTiles(tiles, WORD(n));
            // Other melds keep the drawer open; a concealed kong is turned face down until the
            // round ends.
            if (kong)
                drawer.display = meld.exposed;
        }
        // Each meld, kongs included, stands for 3 of the 13 tiles: 2 melds leave 7. After a kong
        // that is the whole hand until the extra draw. After another claim one more tile is shown
        // as drawn, as the actor still has to discard.
        const WORD concealed = WORD(std::max(0, 13 - 3 * m_meldCounts[actor]));
        if (kong) {
            m_currentChair = kNoChair; // the kong's owner draws next
            if (actorIsOwnView) {
                m_hand = hand;
                const std::vector<TileCode> sorted = SortedHand();
                m_table.hand.SetHand(sorted.data(), WORD(sorted.size()), 0);
            } else if (actorView == kTopView) {
                m_table.opponentHand.SetTileCount(concealed, false);
            }
        } else {
            m_currentChair = actor;
            if (actorIsOwnView) {
                m_hand = hand;
                const std::vector<TileCode> sorted = SortedHand();
                // The claimer discards without drawing, so the last tile of the hand is set apart
                // in the drawn tile's place.
                if (!sorted.empty())
                    m_table.hand.SetHand(sorted.data(), WORD(sorted.size() - 1), sorted.back());
            } else if (actorView == kTopView) {
                m_table.opponentHand.SetTileCount(concealed, true);
            }
        }
    }

    // Worked out after the block above, which may have moved the turn to another chair or to none.
    const bool myTurn = !lookon && IsMe(m_currentChair);
    m_table.SetLastDiscard(kNoViewChair, 0);
    m_table.HideActionPanel();
    m_table.ShowChairAction(actorView, result->code);
    m_table.SetTurnFlags(myTurn ? 1 : 0, 0);
    m_table.Redraw();
    PlayActionVoice(actor, result->code);

    if (m_currentChair != kNoChair) {
        // After a kong no chair is on turn, so the clock waits for the draw that follows. After
        // another claim by this player the panel offers ready when the remaining hand allows it;
        // the 0 says that no tile goes with the offer.
        const WORD me = m_host.GetMeChairID();
        if (myTurn && !m_ready
            && m_logic.FindReadyHand(m_hand, m_melds[me].data(), m_meldCounts[me]) == ActionTing)
            m_table.ShowActions(0, ActionTing, tagGangChoices {});
        m_table.SetCurrentChair(ViewOf(m_currentChair));
        m_host.SetGameTimer(m_currentChair, kClockAction, kActionSeconds);
    }
    return true;
}

bool GameSession::OnTrusteeNotice(const BYTE* data, std::size_t size)
{
    const std::optional<TrusteeNotice> notice = ParseTrusteeNotice(data, size);
    if (!notice)
        return false;
    m_table.SetTrusteeFlag(ViewOf(notice->chair), notice->on ? 1 : 0);
    // A player's own switch was already reported by OnTrusteeSwitch, so the line is written for
    // the other chair, or for either chair when looking on.
    if (m_host.IsLookonMode() || !IsMe(notice->chair)) {
        const std::optional<SeatUser> user = m_host.UserAt(notice->chair);
        if (!user)
            return false;
        CString line;
        line.Format(notice->on ? u"玩家[%s]选择了托管功能." : u"玩家[%s]取消了托管功能.", user->nickname.c_str());
        m_host.InsertSystemString(line);
    }
    return true;
}

bool GameSession::OnFlowerSwap(const BYTE* data, std::size_t size)
{
    const std::optional<FlowerSwap> swap = ParseFlowerSwap(data, size);
    if (!swap)
        return false;
    const WORD me = m_host.GetMeChairID();
    // The message carries the complete hand after the swap, 14 tiles for the banker and 13 for the
    // other chair.
    const std::size_t held = me == m_bankerChair ? kMaxHandTiles : kMaxHandTiles - 1;
    TileCounts hand {};
    // The hand is checked when it will be used, that is when the own chair sits at the bottom
    // view. The check precedes all changes, so a refusal alters nothing.
    const bool ownSeen = IsTableChair(me) && ViewOf(me) == kBottomView;
    if (ownSeen && m_logic.TilesToCounts(swap->tiles.data(), held, hand) != int(held))
        return false;

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        const bool banker = chair == m_bankerChair;
        if (view == kTopView) {
            m_table.opponentHand.SetTileCount(13, banker);
        } else if (view == kBottomView) {
            // The counts are replaced, not added to, because the list already includes the
            // replacement tiles.
            m_hand = hand;
            m_table.hand.SetHand(swap->tiles.data(), 13, banker ? swap->tiles[13] : TileCode(0));
        }
    }
    if (!m_host.IsLookonMode() && swap->mask != 0) {
        // Tile 0 makes the panel search m_hand for kongs, so this has to follow the loop that
        // stores the new hand.
        ShowActionPanel(swap->mask, 0);
        m_host.SetGameTimer(me, kClockAction, kActionSeconds);
    }
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        if (view != kNoViewChair)
            for (std::size_t i = 0; i < swap->flowerCounts[chair]; ++i)
                m_table.flowers[view].AddFlower(swap->flowers[chair][i]);
    }
    // Each flower was replaced by a tile from the head of the walls.
    for (WORD chair = 0; chair < kChairCount; ++chair)
        for (std::size_t i = 0; i < swap->flowerCounts[chair]; ++i)
            TakeWallTile();
    m_table.Redraw();
    return true;
}

bool GameSession::OnChipOffer(const BYTE* data, std::size_t size)
{
    const std::optional<ChipOffer> offer = ParseChipOffer(data, size);
    if (!offer)
        return false;
    // The largest stake is twelve times the base: refuse a base it overflows.
    constexpr std::int64_t kLargestBase = std::numeric_limits<std::int64_t>::max() / 12;
    if (offer->chipBase > kLargestBase || offer->chipBase < -kLargestBase)
        return false;
    m_bankerChair = offer->banker;
    m_chipBase = offer->chipBase;
    // The stake is chosen by the chair that isn't the banker.
    m_chipChair = WORD(m_bankerChair == 0 ? 1 : 0);
    // A base of 0 shows as 1 on this button; the two below show the plain product. With a base of
    // 50 the captions stand for 600, 400 and 200.
    m_table.SetButtonCaption(kButtonChips12,
                             m_chipBase == 0 ? u"1" : stud::FormatAmountText(m_chipBase * 12).str());
    m_table.SetButtonCaption(kButtonChips8, stud::FormatAmountText(m_chipBase * 8).str());
    m_table.SetButtonCaption(kButtonChips4, stud::FormatAmountText(m_chipBase * 4).str());
    m_table.Redraw();
    if (!m_host.IsLookonMode() && !offer->watchOnly) {
        for (int id : {kButtonChips12, kButtonChips8, kButtonChips4})
            m_table.ShowButton(id, true);
        // If the time runs out, OnGameClockTick chooses the twelvefold stake through OnStake.
        m_host.SetGameTimer(m_chipChair, kClockChip, kActionSeconds);
        m_host.FlashGameWindow();
    }
    m_host.PlaySound(u"GAME_START.WAV");
    return true;
}

bool GameSession::OnRoundEnd(const BYTE* data, std::size_t size)
{
    std::optional<RoundEnd> end = ParseRoundEnd(data, size);
    if (!end)
        return false;
    // Done before the score sheet and the open hands are filled, since both copy the tiles in this
    // order.
    for (WORD chair = 0; chair < kChairCount; ++chair)
        LayOpen(end->tiles[chair], end->tileCounts[chair], end->winningTile, end->winKinds[chair] != 0);
    const bool lookon = m_host.IsLookonMode();
    const WORD me = m_host.GetMeChairID();

    m_host.SetGameStatus(kStatusFree);
    m_table.SetTurnFlags(0, 0);
    m_host.KillGameTimer(kClockAction);
    m_table.HideActionPanel();
    m_table.hand.enabled = 0;
    for (auto& chairMelds : m_table.melds)
        for (CWeaveCard& meld : chairMelds)
            meld.display = 1; // concealed kongs are shown open

    tagScoreRecord record;
    record.banker = m_bankerChair;
    record.provider = end->provider;
    CString summary = u"\n";
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const std::optional<SeatUser> user = m_host.UserAt(chair);
        if (!user)
            continue;
        record.names[chair] = user->nickname.substr(0, 31);
        record.scores[chair] = end->scores[chair];
        record.winKinds[chair] = end->winKinds[chair];
        CString line;
        // A gain is printed with its sign, so 120 reads +120 and -120 keeps its minus, while 0
        // stays bare.
        line.Format(end->scores[chair] > 0 ? u"%s: %+ld\n" : u"%s: %ld\n", user->nickname.c_str(),
                    long(end->scores[chair]));
        summary += line;
    }
    ScoreMeldList meldList;
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        // The sheet has room for one hand. Once a winner has filled in its tile count, later
        // winners are skipped; empty seats are skipped as well.
        if (record.tileCount != 0 || end->winKinds[chair] == 0 || !m_host.UserAt(chair))
            continue;
        meldList.count = m_meldCounts[chair];
        for (std::size_t i = 0; i < meldList.count; ++i) {
            const tagMeldRecord& meld = m_melds[chair][i];
            meldList.exposed[i] = meld.exposed;
            // Melds are stored as a kind and a centre tile, so the sheet needs them spelled out
            // into tiles.
            meldList.tileCounts[i] = BYTE(m_logic.ExpandMeld(meld.kind, meld.centre, meldList.tiles[i].data()));
        }
        record.tileCount = end->tileCounts[chair];
        record.tiles = end->tiles[chair]; // in order, the winning tile last
    }
    m_host.InsertSystemString(summary);
    m_table.ShowScoreSheet(record, meldList);

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        if (end->winKinds[chair] != 0)
            m_table.ShowChairAction(view, ActionHu);
        if (view != kNoViewChair)
            m_table.openHands[view].SetTiles(end->tiles[chair].data(), end->tileCounts[chair]);
    }
    // The open hands now show the tiles, so the two closed hands are emptied.
    m_table.opponentHand.SetTileCount(0, false);
    m_table.hand.SetHand(nullptr, 0, 0);

    // Someone without a chair at the table has no score; 0 selects the neutral sound.
    const LONG myScore = IsTableChair(me) ? end->scores[me] : 0;
    m_host.PlaySound(myScore > 0 ? u"GAME_WIN.WAV" : myScore < 0 ? u"GAME_LOST.WAV" : u"GAME_END.WAV");
    if (!lookon) {
        m_table.ShowButton(kButtonStart, true);
        m_table.ShowButton(kButtonLeave, true);
        m_table.SetCurrentChair(kNoViewChair);
        // When this clock runs out the game window closes, unless OnStart stops it first.
        m_host.SetGameTimer(me, kClockFree, kFreeSeconds);
    }
    // The trustee ends with the round. As the switch is on at this point, the call turns it off,
    // tells the server and clears the time-out count.
    if (m_trustee)
        OnTrusteeSwitch();
    m_table.Redraw();
    return true;
}

// --- Scenes

bool GameSession::HandleGameScene(BYTE status, const BYTE* data, std::size_t size)
{
    // A scene hands over the whole state at once, in one layout for each status. A status other
    // than these two is refused.
    if (status == kStatusFree)
        return OnFreeScene(data, size);
    if (status == kStatusPlaying)
        return OnPlayScene(data, size);
    return false;
}

bool GameSession::OnFreeScene(const BYTE* data, std::size_t size)
{
    const std::optional<FreeScene> scene = ParseFreeScene(data, size);
    if (!scene)
        return false;
    m_bankerChair = scene->banker;
    m_table.hand.showFaces = 1;
    // ViewOf may give kNoViewChair here; the flag is passed on with it as it stands.
    for (WORD chair = 0; chair < kChairCount; ++chair)
        m_table.SetTrusteeFlag(ViewOf(chair), scene->trustee[chair]);
    // Both walls start with two tiles off one end, as in OnPlayScene.
    for (auto& wall : m_taken)
        wall = {0, 2};
    ShowWalls();
    if (!m_host.IsLookonMode()) {
        m_table.ShowButton(kButtonStart, true);
        m_table.ShowButton(kButtonLeave, true);
        m_host.FocusStartButton();
        m_table.EnableButton(kButtonTrustee, true);
        // The free clock closes the window at 0, so the player has to press start before then.
        m_host.SetGameTimer(m_host.GetMeChairID(), kClockFree, kFreeSeconds);
    }
    m_table.SetArrowChair(kNoViewChair);
    m_table.StartMarker();
    m_table.Redraw();
    return true;
}

bool GameSession::OnPlayScene(const BYTE* data, std::size_t size)
{
    const std::optional<PlayScene> scene = ParsePlayScene(data, size);
    if (!scene)
        return false;
    const WORD me = m_host.GetMeChairID();
    const bool lookon = m_host.IsLookonMode();
    TileCounts hand {};
    // An empty hand is allowed and leaves the counts at zero. Otherwise every listed tile must be
    // counted, or the scene is refused before anything changes.
    if (scene->handCount > 0 && m_logic.TilesToCounts(scene->hand.data(), scene->handCount, hand) != scene->handCount)
        return false;

    m_bankerChair = scene->banker;
    m_currentChair = scene->current;
    // The trustee state comes from the server's record of the own chair, and the button picture
    // follows it.
    m_trustee = IsTableChair(me) ? scene->trustee[me] : 0;
    for (WORD chair = 0; chair < kChairCount; ++chair)
        m_table.SetTrusteeFlag(ViewOf(chair), scene->trustee[chair]);
    // The scene's time-outs aren't counted, so the player starts again with none.
    m_timeOuts = 0;
    m_table.SetButtonImage(kButtonTrustee, m_trustee ? u"STOP_TRUSTEE.bmp" : u"START_TRUSTEE.bmp");
    if (lookon)
        m_table.hand.showFaces = m_host.IsAllowLookon() ? 1 : 0;

    m_ready = IsTableChair(me) && scene->ready[me] == 1 ? 1 : 0;
    m_lastDiscardChair = scene->lastDiscardChair;
    m_lastDiscardTile = scene->lastDiscardTile;
    m_meldCounts = scene->meldCounts;
    m_melds = scene->melds;
    m_hand = hand;

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        if (view == kNoViewChair)
            continue;
        for (std::size_t i = 0; i < m_meldCounts[chair]; ++i) {
            const tagMeldRecord& meld = m_melds[chair][i];
            TileCode tiles[4] = {};
            const int n = m_logic.ExpandMeld(meld.kind, meld.centre, tiles);
            CWeaveCard& drawer = m_table.melds[view][i];
            drawer.SetTiles(tiles, WORD(n));
            // A kong supplied by its own chair was concealed and is drawn face down.
            if (meld.kind == ActionGang && meld.provider == chair)
                drawer.display = 0;
        }
        if (scene->ready[chair] == 1)
            m_table.SetTingFlag(view, 1);
    }

    std::vector<TileCode> tiles(scene->hand.begin(), scene->hand.begin() + scene->handCount);
    // The drawn tile is moved behind the others so that it can be shown apart: 1 2 3 5 with 2
    // drawn becomes 1 3 5 2. If it isn't in the hand, the order stays.
    if (m_currentChair == me && scene->drawnTile != 0) {
        auto drawn = std::find(tiles.begin(), tiles.end(), scene->drawnTile);
        if (drawn != tiles.end())
            std::rotate(drawn, drawn + 1, tiles.end());
    }
    // On the own turn the last tile takes the drawn place even when the scene names no drawn tile,
    // since one tile has to be discarded. Testing for an empty list first keeps size() - 1 and
    // back() valid.
    if (m_currentChair == me && !tiles.empty())
        m_table.hand.SetHand(tiles.data(), WORD(tiles.size() - 1), tiles.back());
    else
        m_table.hand.SetHand(tiles.data(), WORD(tiles.size()), 0);

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        const WORD view = ViewOf(chair);
        // The opponent's tile count follows from its melds: 13 with none, 10 with one. The chair
        // on turn also holds a drawn tile.
        if (view == kTopView)
            m_table.opponentHand.SetTileCount(WORD(std::max(0, 13 - 3 * m_meldCounts[chair])),
                                              chair == m_currentChair);
        if (view != kNoViewChair)
            m_table.discards[view].SetDiscards(scene->discards[chair].data(), scene->discardCounts[chair]);
    }
    if (!lookon) {
        m_table.hand.enabled = 1;
        m_table.hand.showFaces = 1;
        m_table.EnableButton(kButtonTrustee, true);
    }

    for (auto& wall : m_taken)
        wall = {0, 2};
    // The tiles gone so far are the round's total less those left. DealWalls spreads them over the
    // walls and finds the head for later draws; it needs the banker stored above.
    DealWalls(scene->stackValue, scene->wallChairValue, kRoundTiles - scene->tilesLeft);

    if (m_lastDiscardChair != kNoChair)
        m_table.SetLastDiscard(ViewOf(m_lastDiscardChair), m_lastDiscardTile);
    if (!lookon && scene->actionMask != 0) {
        // The choices depend on m_currentChair, which was restored above: with no chair on turn
        // the offer concerns the discard.
        const tagGangChoices choices = OfferedGangChoices(scene->actionMask, scene->actionTile);
        // This clock is for answering a claim. If a chair is on turn, the clock below is set
        // instead, so the two don't compete.
        if (m_currentChair == kNoChair)
            m_host.SetGameTimer(me, kClockAction, kActionSeconds);
        m_table.ShowActions(scene->actionTile, scene->actionMask, choices);
    }
    if (m_currentChair != kNoChair)
        m_host.SetGameTimer(m_currentChair, kClockAction, kActionSeconds);
    m_table.SetArrowChair(m_lastDiscardChair != kNoChair ? ViewOf(m_lastDiscardChair) : kNoViewChair);
    m_table.StartMarker();
    m_table.Redraw();
    return true;
}

// --- Commands

void GameSession::OnStart()
{
    // Stopped first, because the free clock closes the window when it reaches 0.
    m_host.KillGameTimer(kClockFree);
    m_table.ShowButton(kButtonStart, false);
    m_table.ShowButton(kButtonLeave, false);
    m_table.HideActionPanel();
    m_table.CloseScoreSheet();

    m_table.SetArrowChair(kNoViewChair);
    m_table.SetTurnFlags(0, 0);
    m_table.SetBankerChair(kNoViewChair);
    m_table.ShowChairAction(kNoViewChair, 0);
    m_table.SetLastDiscard(kNoViewChair, 0);
    m_table.SetTingFlag(kNoViewChair, 0);
    m_table.opponentHand.SetTileCount(0, false);
    m_table.hand.SetHand(nullptr, 0, 0);
    // Everything drawn for the last round is emptied for each view, since later messages add to
    // these rows and melds.
    for (int view = 0; view < kViewChairs; ++view) {
        m_table.openHands[std::size_t(view)].SetTiles(nullptr, 0);
        m_table.discards[std::size_t(view)].SetDiscards(nullptr, 0);
        for (CWeaveCard& meld : m_table.melds[std::size_t(view)])
            meld.SetTiles(nullptr, 0);
        m_table.flowers[std::size_t(view)].SetFlowers(nullptr, 0);
        m_table.walls[std::size_t(view)].SetTaken(0, 2, kWallTiles);
    }
    m_headWallChair = 0;
    m_taken = {};
    ClearRoundState();
    // Readiness is reported after the table and the state have been cleared, so the next round's
    // messages find them empty.
    m_host.SendUserReady();
    m_host.PlaySound(u"HIT_BUTTON.WAV");
}

void GameSession::OnLeave()
{
    m_host.CloseGameWindow();
}

// Makes the own discard, whether the player picked the tile or OnActionClock chose it. The hand
// changes here at once; the server's notice then records the tile as the last discard without
// removing it again.
void GameSession::OnDiscard(TileCode tile)
{
    const WORD me = m_host.GetMeChairID();
    // Ignores the call unless a seated player is on turn. Since the turn is given up below, a
    // second click before the server answers also ends here.
    if (m_host.IsLookonMode() || m_currentChair != me || !IsTableChair(me))
        return;
    // Only a tile the hand holds can be discarded.
    if (!CGameLogic::IsValidTile(tile) || m_hand[CGameLogic::TileToIndex(tile)] == 0)
        return;
    // Under a ready declaration the discard must keep the hand ready. A refused tile changes
    // nothing, so the player may choose another; an accepted one turns a pending declaration into
    // a firm one.
    if (m_ready || m_readyPending) {
        if (!CheckDiscardKeepsTing(tile)) {
            m_host.InsertSystemString(u"出此牌不符合游戏规则!");
            return;
        }
        if (m_readyPending) {
            m_ready = 1;
            m_readyPending = 0;
        }
    }
    m_currentChair = kNoChair;
    m_logic.RemoveTileCount(m_hand, tile);
    const std::vector<TileCode> sorted = SortedHand();
    m_table.hand.SetHand(sorted.data(), WORD(sorted.size()), 0);
    m_host.KillGameTimer(kClockAction);
    m_table.Redraw();
    m_table.SetTurnFlags(0, 0);
    m_table.ShowChairAction(kNoViewChair, 0);
    // View chair 2 shows no box: the own discard stays out of sight until
    // the next draw moves it to the own row.
    m_table.SetLastDiscard(2, tile);
    m_table.HideActionPanel();
    PlayDiscardVoice(me, tile);
    // Sent last, when hand, clock and panel already reflect the discard.
    m_host.SendData(kSubDiscardRequest, BuildDiscardRequest(tile));
}

void GameSession::OnTing()
{
    // Ready is not firm yet: it waits for a discard that keeps the hand ready, which OnDiscard
    // checks.
    m_readyPending = 1;
    m_host.InsertSystemString(u"请选择胡口牌");
    m_table.HideActionPanel();
    m_host.SendData(kSubTingRequest, {});
}

void GameSession::OnAction(BYTE code, TileCode tile)
{
    // Passing on the own turn is a local matter. Nothing is sent and the clock keeps running,
    // because a discard is still due.
    if (m_currentChair == m_host.GetMeChairID() && code == 0) {
        m_table.HideActionPanel(); // passing on the own turn: the player discards next
        return;
    }
    // Any other answer ends the wait: the clock stops before the request goes out, so a time-out
    // can't answer a second time.
    m_host.KillGameTimer(kClockAction);
    m_table.SetTurnFlags(0, 1);
    m_table.HideActionPanel();
    m_host.SendData(kSubActionRequest, BuildActionRequest(code, tile));
}

void GameSession::OnTrusteeSwitch()
{
    // Without this reset a player who leaves the trustee after three time-outs would be put
    // straight back by OnActionClock.
    m_timeOuts = 0;
    if (m_trustee) {
        m_trustee = 0;
        m_table.SetButtonImage(kButtonTrustee, u"START_TRUSTEE.bmp");
        m_host.InsertSystemString(u"您取消了托管功能.");
        m_host.SendData(kSubTrusteeRequest, BuildTrusteeRequest(false));
    } else {
        m_trustee = 1;
        m_table.SetButtonImage(kButtonTrustee, u"STOP_TRUSTEE.bmp");
        m_host.InsertSystemString(u"您选择了托管功能.");
        m_host.SendData(kSubTrusteeRequest, BuildTrusteeRequest(true));
    }
}

void GameSession::OnStake(int multiple)
{
    for (int id : {kButtonChips12, kButtonChips8, kButtonChips4})
        m_table.ShowButton(id, false);
    // The product fits because OnChipOffer refuses a base above a twelfth of the largest value,
    // and 12 is the largest multiple used here. A base of 50 with 8 sends 400.
    m_host.SendData(kSubChipChoice, BuildChipChoice(m_chipChair, m_chipBase * multiple));
    // Stopped so that the clock can't send the twelvefold stake after a choice was made.
    m_host.KillGameTimer(kClockChip);
    m_table.Redraw();
}

// --- Count-downs

bool GameSession::OnGameClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    // False is returned in one case, when the free clock ran out and the window was asked to
    // close.
    switch (id) {
    case kClockFree:
        if (secondsLeft == 0) {
            m_host.CloseGameWindow();
            return false;
        }
        if (secondsLeft <= 5)
            m_host.PlaySound(u"GAME_WARN.WAV");
        return true;
    case kClockChip:
        // A looker-on has no stake to choose, so the clock neither warns nor decides.
        if (m_host.IsLookonMode())
            return true;
        if (secondsLeft <= 5)
            m_host.PlaySound(u"GAME_WARN.wav");
        // Not choosing in time counts as taking the highest stake.
        if (secondsLeft == 0)
            OnStake(12);
        return true;
    case kClockAction: OnActionClock(chair, secondsLeft); return true;
    default: return true;
    }
}

void GameSession::OnActionClock(WORD chair, UINT secondsLeft)
{
    // The system trustee takes over after three real time-outs.
    if (m_timeOuts >= kTimeOutsForSystemTrustee && !m_trustee)
        OnTrusteeSwitch();
    // A ready hand plays by itself unless the panel is waiting for a choice; the trustee plays
    // even then.
    const bool automatic = (m_ready && !m_table.actionPanel.visible) || m_trustee;
    const bool lookon = m_host.IsLookonMode();
    const WORD me = m_host.GetMeChairID();
    // Automatic play acts from 14 seconds left instead of waiting for 0.
    if (!lookon && (secondsLeft == 0 || (automatic && secondsLeft <= 14))) {
        // The other chair's clock is handled by its own client.
        if (chair != me)
            return;
        // Time-outs count when the player was expected to act, not when the trustee or a ready
        // hand plays. Testing for equality prints the notice once; the switch itself follows at
        // the top of a later tick.
        if (!m_trustee && !m_ready) {
            ++m_timeOuts;
            if (m_timeOuts == kTimeOutsForSystemTrustee)
                m_host.InsertSystemString(u"由于您多次超时，切换为“系统托管”模式.");
        }
        if (m_currentChair == me) {
            // The drawn tile is the first choice. If it would break a ready hand, the loop goes
            // through the kinds held and ends with the last one that keeps it ready; if none does,
            // the drawn tile stays and OnDiscard decides.
            TileCode choice = m_table.hand.drawn;
            if (!CheckDiscardKeepsTing(choice))
                for (int index = 0; index < kTileKinds; ++index) {
                    const TileCode tile = CGameLogic::IndexToTile(TileIndex(index));
                    if (m_hand[std::size_t(index)] > 0 && CheckDiscardKeepsTing(tile))
                        choice = tile;
                }
            OnDiscard(choice);
        } else {
            // Out of turn, the clock was waiting for an answer to an offer, so code 0 and tile 0
            // are sent as a pass.
            m_host.KillGameTimer(kClockAction);
            m_table.SetTurnFlags(0, 1);
            m_table.HideActionPanel();
            m_host.SendData(kSubActionRequest, BuildActionRequest(0, 0));
        }
        return;
    }
    // The warning sounds in the last three seconds of the own clock.
    if (secondsLeft <= 3 && chair == me && !lookon)
        m_host.PlaySound(u"GAME_WARN.wav");
}

} // namespace mahjong
