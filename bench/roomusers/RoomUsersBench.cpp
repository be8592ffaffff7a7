// Users arriving in a room and the room left again: N user records (main 2
// sub 100, the 80-byte head and the nickname, group and signature items)
// delivered to the room's logic, which builds each record, keeps it in the
// user model and puts its row in its place in the room's user list (a real
// report list, headless); then the room's users reset as a closed link
// does, the list emptied and every user taken out of the model. Beside it
// the floor: the same records read by plain code into a map by user id and
// a vector in row order and shown as rows of a plain QTreeWidget with the
// same four columns in the same places, then the list, the vector and the
// map emptied. After the runs the ratios
// are printed for 500, 5,000 and 50,000 users. The arrivals are run twice:
// with every user holding the same coins, so that each new row goes at the
// end, and with coins that differ from user to user, as in a real room, so
// that new rows land among the others (the same records for both sides,
// which both order by coins). The plain list puts each row in its place as
// it comes, which moves the rows below it: with mixed coins it grows as the
// square of the room. The room's list holds the users of a burst and places
// them in one merge when it is first read; the timed step ends with such a
// read, so the placing is timed too, and grows as n log n. Each pair also
// runs by turns inside one benchmark (the ...ByTurns ones), so that the load
// of a shared machine falls on both alike; their closing tables give the
// medians over --benchmark_repetitions=N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QApplication>
#include <QTreeWidget>

#include "FloorRatioReporter.h"
#include "TimedByTurns.h"
#include "ByteOrder.h"
#include "CWnd.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

#include "RoomCommands.h"
#include "RoomSessionRig.h"
#include "UserListView.h"

namespace {

std::vector<BYTE> Text(const std::u16string& text)
{
    std::vector<BYTE> bytes(2 * text.size() + 2, 0);
    for (size_t i = 0; i < text.size(); ++i)
        WriteU16(bytes.data(), 2 * i, text[i]);
    return bytes;
}

void AppendItem(std::vector<BYTE>& out, WORD type, const std::vector<BYTE>& data)
{
    const size_t at = out.size();
    out.resize(at + 4 + data.size());
    WriteU16(out.data(), at, static_cast<WORD>(data.size()));
    WriteU16(out.data(), at + 2, type);
    std::memcpy(out.data() + at + 4, data.data(), data.size());
}

enum class Coins { Same, Mixed };

std::vector<std::vector<BYTE>> UserRecords(int count, Coins coins = Coins::Same)
{
    std::vector<std::vector<BYTE>> records;
    uint32_t draw = 12345;
    for (int i = 0; i < count; ++i) {
        std::vector<BYTE> record = UserComeRecord(10000 + i, WORD(i % 200), WORD(i % 4), i % 3 ? US_READY : US_FREE,
                                                  u"玩家" + std::u16string(1, char16_t(u'A' + i % 26)));
        if (coins == Coins::Mixed) {
            // A fixed pseudo-random draw, so that every run and both sides
            // see the same rooms; some users share their coins.
            draw = draw * 1103515245u + 12345u;
            WriteI64(record.data(), 48, LONGLONG((draw >> 8) % 200000));
        }
        AppendItem(record, 301, Text(u"牛牛会"));
        AppendItem(record, 215, Text(u"今天手气不错"));
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<BYTE> Columns()
{
    const struct {
        WORD width, id;
        const char16_t* title;
    } columns[] = {{110, 2, u"昵称"}, {70, 1, u"游戏ID"}, {90, 210, u"游戏币"}, {60, 101, u"桌号"}};
    std::vector<BYTE> message(2 + 36 * 4, 0);
    WriteU16(message.data(), 0, 4);
    for (int i = 0; i < 4; ++i) {
        BYTE* column = message.data() + 2 + 36 * i;
        WriteU16(column, 0, columns[i].width);
        WriteU16(column, 2, columns[i].id);
        for (size_t c = 0; columns[i].title[c]; ++c)
            WriteU16(column, 4 + 2 * c, columns[i].title[c]);
    }
    return message;
}

// The room's view with the real user list; every other effect is recorded
// by the tests' view.
class ListedRoomView final : public IRoomSessionView {
public:
    explicit ListedRoomView(CUserListView& list) : m_list(list) {}
    int ShowRoomMessage(const std::u16string&, UINT) override { return 1; }
    void ShowPlainMessage(const std::u16string&) override {}
    void ShowSystemLine(const std::u16string&) override {}
    void ShowColouredText(const std::u16string&, COLORREF) override {}
    void ShowMessageText(const std::u16string&, COLORREF) override {}
    void ShowChatLine(const std::u16string&, const std::u16string&, COLORREF) override {}
    void ShowWhisperLine(const std::u16string&, const std::u16string&, const std::u16string&, COLORREF) override {}
    bool AskTablePassword(std::u16string&) override { return false; }
    void CloseWaitWindow() override {}
    void ShowRoom() override {}
    void RemoveRoom() override {}
    void RequestClientDownload() override {}
    void OpenMatchSignUp() override {}
    void UpdateServerOnline(DWORD) override {}
    void UpdateKindOnline(WORD, DWORD) override {}
    void UpdateTotalOnline(DWORD) override {}
    void RepaintTitle() override {}
    void RepaintUserPanel() override {}
    int LookupCompanionRelation(DWORD) override { return -1; }
    void RequestUserFace(DWORD) override {}
    void SetUserListRoom(const RoomServerInfo&) override {}
    void SetUserColumns(const BYTE* message, WORD size) override { m_list.SetColumns(message, size); }
    void UserListAdd(IUserItem* user) override { m_list.AddUserRow(user); }
    void UserListRefresh(IUserItem* user) override { m_list.RefreshUserRow(user); }
    void UserListRemove(IUserItem* user) override { m_list.RemoveUserRow(user); }
    void UserListClear() override { m_list.DeleteAllItems(); }
    bool CreateTableGrid(const RoomServerInfo& info) override
    {
        tables->Init(info.tableCount, info.chairCount, 1);
        return true;
    }
    void SetGridShowUsers(bool) override {}
    void RedrawTable(WORD) override {}
    void ScrollToTable(WORD) override {}
    void BlinkChair(WORD, WORD) override {}
    void BlinkTable(WORD) override {}
    void SetStartButton(WORD, WORD) override {}
    void HideStartButton() override {}
    void StartTimer(UINT, UINT) override {}
    void StopTimer(UINT) override {}
    TableStates* tables = nullptr;

private:
    CUserListView& m_list;
};

// One room with its list, its columns and its tables, as the server sets
// it up before the users come.
struct RoomUnderTest {
    explicit RoomUnderTest(CWnd& parent) : list(std::make_unique<CUserListView>()), view(*list)
    {
        list->CreateList(&parent, 1062);
        lobbyUser.userId = 1000;
        session = std::make_unique<RoomSession>(view, RoomSessionContext {lobbyUser, option, {}, 0, u"", 20025, false, {}});
        view.tables = &session->Tables();
        session->SetSocket(&socket);
        session->BindSinks();
        std::vector<BYTE> info(16, 0);
        WriteU16(info.data(), 4, 200);
        WriteU16(info.data(), 6, 4);
        session->OnServerMessage(CommandWord(3, 100), info.data(), 16, &socket);
        const std::vector<BYTE> columns = Columns();
        session->OnServerMessage(CommandWord(3, 103), columns.data(), WORD(columns.size()), &socket);
    }
    ~RoomUnderTest()
    {
        session->ResetRoomUsers();
        session.reset();
        list->DestroyWindow();
        // The list's widgets go at the event loop's next turn, which a
        // benchmark never takes, and what was posted to the lasting parent
        // waits for it too; left, they would slow every later round.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Arrive(const std::vector<std::vector<BYTE>>& records)
    {
        for (const auto& record : records)
            session->OnServerMessage(CommandWord(2, 100), record.data(), WORD(record.size()), &socket);
    }

    std::unique_ptr<CUserListView> list;
    ListedRoomView view;
    tagLobbyUser lobbyUser;
    CServerOption option {1, nullptr};
    RecordingRoomSocket socket;
    std::unique_ptr<RoomSession> session;
};

CWnd* g_parent = nullptr;

using Clock = std::chrono::steady_clock;

// Each step below builds what it needs, times its work alone and takes it
// down again: the seconds of that work.

double RoomArrival(const std::vector<std::vector<BYTE>>& records)
{
    auto room = std::make_unique<RoomUnderTest>(*g_parent);
    const Clock::time_point start = Clock::now();
    room->Arrive(records);
    // A read by row number: the rows held since the burst began are placed
    // before it answers.
    benchmark::DoNotOptimize(room->list->GetItemData(room->list->GetItemCount() - 1));
    return SecondsSince(start);
}

double RoomLeaving(const std::vector<std::vector<BYTE>>& records)
{
    auto room = std::make_unique<RoomUnderTest>(*g_parent);
    room->Arrive(records);
    // The rows are placed before the room is left, so that leaving empties
    // a full list.
    benchmark::DoNotOptimize(room->list->GetItemCount());
    const Clock::time_point start = Clock::now();
    room->session->ResetRoomUsers();
    benchmark::DoNotOptimize(room->list->GetItemCount());
    return SecondsSince(start);
}

struct PlainUser {
    DWORD userId;
    DWORD gameId;
    WORD table;
    LONGLONG coins;
    std::u16string nickname;
};

// A plain QTreeWidget with the room list's four columns and the users of
// its rows, kept in the rows' order: the third column, descending, a new
// row after every one that does not go after it. As the room does, it
// finds each arriving user by user id first (an announced user already
// present is not listed twice; every later message about a user comes by
// id), and each row comes into the view with its texts.
struct PlainRoom {
    PlainRoom()
    {
        view.setColumnCount(4);
        view.setHeaderLabels({QStringLiteral("昵称"), QStringLiteral("游戏ID"), QStringLiteral("游戏币"),
                              QStringLiteral("桌号")});
    }
    void Arrive(const std::vector<std::vector<BYTE>>& records)
    {
        for (const auto& record : records) {
            // As the room does, a record shorter than its 80-byte head is
            // refused, and an item is read only where it lies whole within
            // the record.
            if (record.size() < 80)
                continue;
            const auto [entry, added] = byUserId.try_emplace(ReadU32(record.data(), 4));
            if (!added)
                continue;
            PlainUser& user = entry->second;
            user = {ReadU32(record.data(), 4), ReadU32(record.data(), 8), ReadU16(record.data(), 26),
                    ReadI64(record.data(), 48), {}};
            // The first item is the nickname.
            const WORD size = record.size() >= 84 ? ReadU16(record.data(), 80) : WORD(0);
            if (84 + size_t(size) <= record.size())
                for (size_t at = 84; at + 1 < 84 + size_t(size); at += 2)
                    if (char16_t c = char16_t(ReadU16(record.data(), at)))
                        user.nickname.push_back(c);
            const auto place = std::upper_bound(users.begin(), users.end(), user.coins,
                                                [](LONGLONG coins, const PlainUser* row) { return coins > row->coins; });
            const int row = int(place - users.begin());
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::fromStdU16String(user.nickname));
            item->setText(1, QString::number(user.gameId));
            item->setText(2, QString::number(user.coins));
            item->setText(3, QString::number(user.table + 1));
            view.insertTopLevelItem(row, item);
            users.insert(place, &user);
        }
    }
    void Leave()
    {
        view.clear();
        users.clear();
        byUserId.clear();
    }

    QTreeWidget view;
    std::vector<const PlainUser*> users;
    std::unordered_map<DWORD, PlainUser> byUserId;
};

double PlainArrival(const std::vector<std::vector<BYTE>>& records)
{
    auto room = std::make_unique<PlainRoom>();
    const Clock::time_point start = Clock::now();
    room->Arrive(records);
    benchmark::DoNotOptimize(room->view.topLevelItem(room->view.topLevelItemCount() - 1));
    const double seconds = SecondsSince(start);
    room.reset();
    QCoreApplication::sendPostedEvents();
    return seconds;
}

double PlainLeaving(const std::vector<std::vector<BYTE>>& records)
{
    auto room = std::make_unique<PlainRoom>();
    room->Arrive(records);
    const Clock::time_point start = Clock::now();
    room->Leave();
    benchmark::DoNotOptimize(room->view.topLevelItemCount());
    const double seconds = SecondsSince(start);
    room.reset();
    QCoreApplication::sendPostedEvents();
    return seconds;
}

// The room's user list made and given the server's four columns, as the
// room makes it before any user comes, then destroyed; beside it a plain
// QTreeWidget made in a plain widget standing for the list's window, with
// the same headings and widths. Neither is shown.
double RoomListMade(const std::vector<BYTE>& columns)
{
    CUserListView list;
    const Clock::time_point start = Clock::now();
    list.CreateList(g_parent, 1062);
    list.SetColumns(columns.data(), WORD(columns.size()));
    benchmark::DoNotOptimize(list.GetColumnCount());
    const double seconds = SecondsSince(start);
    list.DestroyWindow();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

double PlainListMade(QWidget& parent)
{
    static const QStringList headings {QStringLiteral("昵称"), QStringLiteral("游戏ID"), QStringLiteral("游戏币"),
                                       QStringLiteral("桌号")};
    const int widths[] = {110, 70, 90, 60};
    const Clock::time_point start = Clock::now();
    auto* window = new QWidget(&parent);
    auto* view = new QTreeWidget(window);
    view->setRootIsDecorated(false);
    view->setColumnCount(4);
    view->setHeaderLabels(headings);
    for (int column = 0; column < 4; ++column)
        view->setColumnWidth(column, widths[column]);
    view->show();
    benchmark::DoNotOptimize(view->columnCount());
    const double seconds = SecondsSince(start);
    delete window;
    QCoreApplication::sendPostedEvents();
    return seconds;
}

// A benchmark that runs one step per iteration.
template <typename Step> void EachTimed(benchmark::State& state, Step&& step)
{
    for (auto _ : state)
        state.SetIterationTime(step());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoomUsersArrive(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)), Coins::Same);
    EachTimed(state, [&] { return RoomArrival(records); });
}
void BM_PlainQtUsersArrive(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)), Coins::Same);
    EachTimed(state, [&] { return PlainArrival(records); });
}
void BM_RoomUsersArriveMixedCoins(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)), Coins::Mixed);
    EachTimed(state, [&] { return RoomArrival(records); });
}
void BM_PlainQtUsersArriveMixedCoins(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)), Coins::Mixed);
    EachTimed(state, [&] { return PlainArrival(records); });
}
void BM_RoomUsersLeave(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)));
    EachTimed(state, [&] { return RoomLeaving(records); });
}
void BM_PlainQtUsersLeave(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)));
    EachTimed(state, [&] { return PlainLeaving(records); });
}

void BM_RoomUserListMade(benchmark::State& state)
{
    const std::vector<BYTE> columns = Columns();
    EachTimed(state, [&] { return RoomListMade(columns); });
}
void BM_PlainQtUserListMade(benchmark::State& state)
{
    QWidget parent;
    EachTimed(state, [&] { return PlainListMade(parent); });
}

// The same steps by turns (TimedByTurns.h), one of ours and one of the
// floor's at a time.
template <typename Ours, typename Floor> void ByTurns(benchmark::State& state, Ours&& ours, Floor&& floor)
{
    TimeByTurns(
        state, 1, [&](int count) { return SummedSeconds(count, ours); },
        [&](int count) { return SummedSeconds(count, floor); });
}

void BM_UsersArriveByTurns(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)), Coins::Same);
    ByTurns(state, [&] { return RoomArrival(records); }, [&] { return PlainArrival(records); });
}
void BM_UsersArriveMixedCoinsByTurns(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)), Coins::Mixed);
    ByTurns(state, [&] { return RoomArrival(records); }, [&] { return PlainArrival(records); });
}
void BM_UsersLeaveByTurns(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)));
    ByTurns(state, [&] { return RoomLeaving(records); }, [&] { return PlainLeaving(records); });
}
void BM_UserListMadeByTurns(benchmark::State& state)
{
    const std::vector<BYTE> columns = Columns();
    QWidget parent;
    ByTurns(state, [&] { return RoomListMade(columns); }, [&] { return PlainListMade(parent); });
}

void RoomSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(500)->Arg(5000)->Arg(50000);
}
BENCHMARK(BM_RoomUsersArrive)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_PlainQtUsersArrive)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_RoomUsersArriveMixedCoins)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_PlainQtUsersArriveMixedCoins)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_RoomUsersLeave)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_PlainQtUsersLeave)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_RoomUserListMade)->Arg(4)->UseManualTime();
BENCHMARK(BM_PlainQtUserListMade)->Arg(4)->UseManualTime();
BENCHMARK(BM_UsersArriveByTurns)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_UsersArriveMixedCoinsByTurns)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_UsersLeaveByTurns)->Apply(RoomSizes)->UseManualTime();
BENCHMARK(BM_UserListMadeByTurns)->Arg(4)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    WindowTesting::HeadlessApplication();
    CWnd parent;
    parent.CreateEx(0, u"JvBenchRoom", u"room", WS_POPUP, CRect(0, 0, 400, 600), nullptr, 0);
    g_parent = &parent;
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("BM_RoomUsersArrive", "BM_PlainQtUsersArrive");
    reporter.AddPair("BM_RoomUsersArriveMixedCoins", "BM_PlainQtUsersArriveMixedCoins");
    reporter.AddPair("BM_RoomUsersLeave", "BM_PlainQtUsersLeave");
    reporter.AddPair("BM_RoomUserListMade", "BM_PlainQtUserListMade");
    reporter.AddByTurns("BM_UsersArriveByTurns", "room", "plain list", 1);
    reporter.AddByTurns("BM_UsersArriveMixedCoinsByTurns", "room", "plain list", 1);
    reporter.AddByTurns("BM_UsersLeaveByTurns", "room", "plain list", 1);
    reporter.AddByTurns("BM_UserListMadeByTurns", "room", "plain list", 1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    parent.DestroyWindow();
    return 0;
}
