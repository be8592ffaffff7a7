// The stud game dialog's road from the server to the table: arbitrary
// sequences of server messages, scenes, button presses, count-down ticks,
// the table's own timers and presses on the own hidden card, through the
// game state and the table's model by view seat, as the game window wires
// them. The steps are those of the stud_game target, with two more kinds.
// The table must only ever hold rows of five cards at most, a pot of 0 or
// more and a deal that lands.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "StudGameFuzz.h"
#include "StudSeatTable.h"
#include "StudTable.h"

namespace {

using namespace stud;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct QuietSink : IStudTableSink {
    void RepaintTable() override {}
    void StartViewTimer(UINT, UINT) override {}
    void StopViewTimer(UINT) override {}
    void PlayDealSound() override {}
    void DealFinished() override { ++finished; }
    int finished = 0;
};

// The recording view with the table's half done on a real table, the way
// the game dialog does it.
class TableView : public studtest::RecordingStudView {
public:
    TableView() : table(sink), seats(table, [this](WORD chair) { return WORD((chair + 4 - own + 2) % 4); }) {}

    bool isDealing() const override { return table.IsDealing(); }
    void finishDeal() override { table.FinishDeal(); }
    void queueDealCard(WORD chair, BYTE card) override { seats.QueueDealCard(chair, card); }
    void setCardRow(WORD chair, const CardRow& row) override { seats.SetCardRow(chair, row); }
    void setRowPeekable(WORD chair, bool peekable) override { seats.SetRowPeekable(chair, peekable); }
    void setStacks(WORD chair, std::int64_t roundBet, std::int64_t total) override
    {
        seats.SetStacks(chair, roundBet, total);
    }
    void setSeatStartScore(WORD chair, std::int64_t score) override { seats.SetSeatStartScore(chair, score); }
    void setStakes(std::int64_t maxScore, std::int64_t cell) override { table.SetStakeLimits(maxScore, cell); }
    void setDecimalMode(bool decimal) override { table.SetDecimalMode(decimal); }
    void animateAnte(WORD chair) override { seats.AnimateAnte(chair); }
    void animateBet(WORD chair) override { seats.AnimateBet(chair); }
    void animateCollect(WORD chair) override { seats.AnimateCollect(chair); }
    void animatePayout(WORD chair, WORD target) override { seats.AnimatePayout(chair, target); }
    void showAllInBanner(bool shown) override { table.ShowAllInBanner(shown); }
    void addHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change) override
    {
        seats.AddHistoryResult(chair, userId, name, change);
    }

    QuietSink sink;
    StudTable table;
    StudSeatTable seats;
};

void checkTable(const StudTable& table)
{
    for (WORD seat = 0; seat < kSeatCount; ++seat)
        check(table.Row(seat).GetCardCount() >= 0 && table.Row(seat).GetCardCount() <= CCardControl::kMaxCards);
    check(table.Pot() >= 0);
    for (const SendCardItem& item : table.DealQueue())
        check(item.seat < kSeatCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    TableView view;
    SetUpFromByte(view, in.byte());
    view.table.Layout(784, 738);
    StudGame game(view);

    for (int step = 0; step < 64 && !in.empty(); ++step) {
        uint8_t kind = in.byte();
        view.timeChair = kind & 0x40 ? kNoChair : (kind >> 4) & 3;
        switch (kind & 0x0F) {
        case 0:
        case 1: HandleRecordStep(game, in, (kind & 0x0F) == 1); break;
        case 2: game.onBetClicked(in.byte() % 6); break;
        case 3: game.onFoldClicked(); break;
        case 4: game.onDealFinished(); break;
        case 5: game.onStartClicked(); break;
        case 6: game.onLockClicked(in.byte() & 1); break;
        case 7: {
            WORD chair = in.byte() & 7;
            UINT seconds = in.byte() % 8;
            game.handleClockTick(chair, seconds, 200 + in.byte() % 4);
            break;
        }
        case 8: game.resetRoundState(); break;
        case 9: {
            // Ticks of one of the table's timers; the end of a deal reaches
            // the game as the window's posted message does.
            static const UINT timers[4] = {kTimerDeal, kTimerBanner, kTimerChips, kTimerPayout};
            const UINT id = timers[in.byte() % 4];
            for (int tick = in.byte() % 16; tick >= 0; --tick) {
                const int finished = view.sink.finished;
                view.table.OnTimer(id);
                if (view.sink.finished != finished)
                    game.onDealFinished();
            }
            break;
        }
        case 10: {
            CCardControl& own = view.table.Row(kOwnSeat);
            const POINT origin = own.Origin();
            const POINT at{origin.x + int(in.byte()) - 8, origin.y + int(in.byte()) - 8};
            if (own.PressAt(at))
                own.RevealFirstCard(true);
            own.ReleaseAt(at);
            break;
        }
        default: break;
        }
        checkTable(view.table);
        if (view.log.size() > 4096)
            view.log.clear();
    }
    view.table.FinishDeal();
    check(!view.table.IsDealing());
    checkTable(view.table);
    return 0;
}
