// Users arriving in a room: N user records (main 2 sub 100, the 80-byte
// head and the nickname, group and signature items) delivered to the
// room's logic, which builds each record, keeps it in the user model and
// adds its row to the room's user list (a real report list, headless).
// Beside it the floor: the same records read by plain code into a vector
// and shown as rows of a plain QTreeWidget with the same four columns.
// After the runs the ratio of the two is printed; the target is 5,000
// users in under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QApplication>
#include <QTreeWidget>

#include "FloorRatioReporter.h"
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

std::vector<std::vector<BYTE>> UserRecords(int count)
{
    std::vector<std::vector<BYTE>> records;
    for (int i = 0; i < count; ++i) {
        std::vector<BYTE> record = UserComeRecord(10000 + i, WORD(i % 200), WORD(i % 4), i % 3 ? US_READY : US_FREE,
                                                  u"玩家" + std::u16string(1, char16_t(u'A' + i % 26)));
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

void BM_RoomUsersArrive(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)));
    const std::vector<BYTE> columns = Columns();
    CWnd parent;
    parent.CreateEx(0, u"JvBenchRoom", u"room", WS_POPUP, CRect(0, 0, 400, 600), nullptr, 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<CUserListView>();
        list->CreateList(&parent, 1062);
        ListedRoomView view(*list);
        tagLobbyUser lobbyUser;
        lobbyUser.userId = 1000;
        CServerOption option(1, nullptr);
        RecordingRoomSocket socket;
        RoomSession session(view, RoomSessionContext {lobbyUser, option, {}, 0, u"", 20025, false, {}});
        view.tables = &session.Tables();
        session.SetSocket(&socket);
        session.BindSinks();
        std::vector<BYTE> info(16, 0);
        WriteU16(info.data(), 4, 200);
        WriteU16(info.data(), 6, 4);
        session.OnServerMessage(CommandWord(3, 100), info.data(), 16, &socket);
        session.OnServerMessage(CommandWord(3, 103), columns.data(), WORD(columns.size()), &socket);
        state.ResumeTiming();
        for (const auto& record : records)
            session.OnServerMessage(CommandWord(2, 100), record.data(), WORD(record.size()), &socket);
        benchmark::DoNotOptimize(list->GetItemCount());
        state.PauseTiming();
        session.ResetRoomUsers();
        list->DestroyWindow();
        // The list's widgets go at the event loop's next turn, which a
        // benchmark never takes; left, they would slow every later round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    parent.DestroyWindow();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct PlainUser {
    DWORD userId;
    DWORD gameId;
    WORD table;
    LONGLONG coins;
    std::u16string nickname;
};

void BM_PlainQtUsersArrive(benchmark::State& state)
{
    const auto records = UserRecords(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<QTreeWidget>();
        view->setColumnCount(4);
        view->setHeaderLabels({QStringLiteral("昵称"), QStringLiteral("游戏ID"), QStringLiteral("游戏币"),
                               QStringLiteral("桌号")});
        std::vector<PlainUser> users;
        state.ResumeTiming();
        for (const auto& record : records) {
            PlainUser user {ReadU32(record.data(), 4), ReadU32(record.data(), 8), ReadU16(record.data(), 26),
                            ReadI64(record.data(), 48), {}};
            // The first item is the nickname.
            const WORD size = ReadU16(record.data(), 80);
            for (size_t at = 84; at + 1 < 84 + size_t(size); at += 2)
                if (char16_t c = char16_t(ReadU16(record.data(), at)))
                    user.nickname.push_back(c);
            users.push_back(user);
            auto* item = new QTreeWidgetItem(view.get());
            item->setText(0, QString::fromStdU16String(user.nickname));
            item->setText(1, QString::number(user.gameId));
            item->setText(2, QString::number(user.coins));
            item->setText(3, QString::number(user.table + 1));
        }
        benchmark::DoNotOptimize(view->topLevelItemCount());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RoomUsersArrive)->Arg(1000)->Arg(5000);
BENCHMARK(BM_PlainQtUsersArrive)->Arg(1000)->Arg(5000);

} // namespace

int main(int argc, char** argv)
{
    WindowTesting::HeadlessApplication();
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("BM_RoomUsersArrive", "BM_PlainQtUsersArrive");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
