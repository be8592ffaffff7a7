/*
 * Holds one finished round and derives from it the texts, picture cells and tile positions that a
 * panel draws. Show checks and copies the round, the const queries and HandLayout then compute
 * from that copy on demand, and Close empties it. The base score arrives separately through
 * SetBaseScore and is cleared by Close, so it has to be set again for the next sheet. Row
 * arguments index the arrays unchecked and must be valid chairs.
 */
#include "ScoreSheet.h"

#include "CString.h"

namespace mahjong {

bool ScoreSheet::Show(const tagScoreRecord& shown, const ScoreMeldList& list)
{
    // Everything is checked before the first write, so a refused round leaves the old sheet whole,
    // and HandLayout can later index by these counts without checks.
    if (list.count > kMaxMelds || shown.tileCount > kMaxHandTiles)
        return false;
    for (std::size_t i = 0; i < list.count; ++i)
        if (list.tileCounts[i] > 4)
            return false;
    record = shown;
    meldCount = list.count;
    for (std::size_t i = 0; i < kMaxMelds; ++i) {
        melds[i].direction = kDirectionBottom;
        if (i < list.count) {
            melds[i].SetTiles(list.tiles[i].data(), list.tileCounts[i]);
            melds[i].display = 1;
        } else {
            // Unused drawers are emptied too, or melds of an earlier round would stay in them.
            melds[i].SetTiles(nullptr, 0);
        }
    }
    visible = true;
    return true;
}

void ScoreSheet::Close()
{
    meldCount = 0;
    record = tagScoreRecord {};
    baseScore = 0;
    for (CWeaveCard& meld : melds)
        meld.SetTiles(nullptr, 0);
    visible = false;
}

LONG ScoreSheet::Multiple(int row) const
{
    const LONG score = record.scores[std::size_t(row)];
    // Adding baseScore - 1 before dividing rounds up: a score of 250 on a base of 100 gives 349 /
    // 100 = 3, while 200 gives 299 / 100 = 2.
    if (score > 0 && baseScore > 0)
        return LONG((score + baseScore - 1) / baseScore);
    return 1;
}

std::u16string ScoreSheet::ResultText(int row) const
{
    const bool won = record.winKinds[std::size_t(row)] != 0;
    // A winner who is also the provider drew the winning tile; a provider who did not win
    // discarded it.
    const bool provided = record.provider == WORD(row);
    CString text;
    if (won && !provided)
        text.Format(u"胡牌X%d", int(Multiple(row)));
    else if (won)
        text.Format(u"自摸X%d", int(Multiple(row)));
    else if (provided && !NobodyWon())
        text = u"放炮";
    return text.str();
}

// A round whose wall runs out ends with no winner; its provider field names
// a chair all the same, which gave no winning tile.
bool ScoreSheet::NobodyWon() const
{
    for (LONG kind : record.winKinds)
        if (kind != 0)
            return false;
    return true;
}

std::u16string ScoreSheet::HandCaption() const
{
    return NobodyWon() ? u"流局：本局无人胡牌" : u"";
}

int ScoreSheet::WinLoseCell(int row) const
{
    const LONG score = record.scores[std::size_t(row)];
    return score > 0 ? 0 : score < 0 ? 1 : 2;
}

std::vector<TilePlacement> ScoreSheet::HandLayout(int panelWidth)
{
    std::vector<TilePlacement> placed;
    const int m = meldCount;
    const int n = record.tileCount;
    // Each meld takes three tile widths plus a gap of 5, even with four tiles, because the fourth
    // is stacked on the others. The last 5 is the gap before the winning tile.
    int x = (panelWidth - (m * (3 * kTablePitchX + 5) + n * kTablePitchX + 5)) / 2;
    for (int i = 0; i < m; ++i) {
        CWeaveCard& meld = melds[std::size_t(i)];
        meld.x = x;
        meld.y = kHandY;
        const std::vector<TilePlacement> tiles = meld.Layout();
        placed.insert(placed.end(), tiles.begin(), tiles.end());
        x += 3 * kTablePitchX + 5;
    }
    for (int j = 0; j < n; ++j) {
        placed.push_back({TilePicture::TableBottom, record.tiles[std::size_t(j)], x, 105 - 35});
        x += kTablePitchX;
        // The winning tile must be the last in the record: with 11 tiles the gap follows index 9
        // and sets index 10 apart.
        if (j == n - 2)
            x += 5; // the winning tile stands apart
    }
    return placed;
}

} // namespace mahjong
