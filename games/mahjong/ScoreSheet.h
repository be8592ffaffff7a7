// The round's score sheet as the score panel shows it: the winning hand with
// its melds, and per chair (rows are chairs, not view chairs) the name, the
// score, the banker mark, the kind of result and the win or loss picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Protocol.h"
#include "TileDrawers.h"
#include "WinTypes.h"

namespace mahjong {

struct tagScoreRecord {
    BYTE tileCount = 0;
    HandTiles tiles {};
    WORD banker = 0;
    std::array<std::u16string, kChairCount> names;
    WORD provider = 0;
    std::array<LONG, kChairCount> scores {};
    std::array<LONG, kChairCount> winKinds {};
};

struct ScoreMeldList {
    BYTE count = 0;
    std::array<BYTE, kMaxMelds> tileCounts {};
    std::array<BYTE, kMaxMelds> exposed {};
    std::array<std::array<TileCode, 4>, kMaxMelds> tiles {};
};

class ScoreSheet {
public:
    static constexpr int kHandY = 110;

    // Copies the record and gives each meld drawer its tiles; false (sheet
    // unchanged) for more melds or tiles than the panel holds.
    bool Show(const tagScoreRecord& record, const ScoreMeldList& melds);
    void Close();
    void SetBaseScore(std::int64_t score) { baseScore = score; }

    // The score as a multiple of the base score, rounded up; 1 unless both
    // are above 0.
    LONG Multiple(int row) const;
    // "胡牌X%d", "自摸X%d", "放炮" (the other row won on this row's tile) or
    // nothing.
    std::u16string ResultText(int row) const;
    // What stands in the winning hand's place when nobody won, so that a
    // sheet with no hand and no result says why; nothing otherwise.
    std::u16string HandCaption() const;
    // Cell of the win, loss and even picture: 0 won, 1 lost, 2 even.
    int WinLoseCell(int row) const;
    // The winning hand centred on a panel of this width: the melds' drawers
    // at their places, then the tiles with the winning tile apart.
    std::vector<TilePlacement> HandLayout(int panelWidth);

    bool NobodyWon() const;

    tagScoreRecord record;
    std::int64_t baseScore = 0;
    BYTE meldCount = 0;
    std::array<CWeaveCard, kMaxMelds> melds;
    bool visible = false;
};

} // namespace mahjong
