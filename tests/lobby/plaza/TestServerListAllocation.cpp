// Insertions that run out of memory. The global allocator of this program
// fails on a chosen allocation; for every allocation of a whole server list
// in turn, the failed message must leave a consistent model behind, and
// sending it again must give the model that never failed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "ListRecordBuilders.h"
#include "LogonCommands.h"
#include "ServerListChecker.h"
#include "ServerListManager.h"
#include "ServerListMessage.h"

namespace {

// Allocations left before one fails; negative: none fails.
long g_allocationsUntilFailure = -1;
// The recording view's own bookkeeping is not the model's to recover from,
// so its allocations are neither counted nor failed.
bool g_insideView = false;

} // namespace

// The replaced allocator pairs malloc with free itself.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    if (g_insideView) {
        // Not counted.
    } else if (g_allocationsUntilFailure == 0) {
        g_allocationsUntilFailure = -1;
        throw std::bad_alloc();
    } else if (g_allocationsUntilFailure > 0) {
        --g_allocationsUntilFailure;
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

using namespace listrecords;

class UncountedSink : public RecordingListSink {
public:
    void AddListEntry(CListItem* item) override
    {
        g_insideView = true;
        RecordingListSink::AddListEntry(item);
        g_insideView = false;
    }
    void RefreshListEntry(CListItem* item) override
    {
        g_insideView = true;
        RecordingListSink::RefreshListEntry(item);
        g_insideView = false;
    }
};

struct Message {
    WORD sub;
    std::vector<BYTE> payload;
};

std::vector<Message> serverList()
{
    std::vector<tagListServerRecord> serverRecords;
    for (WORD id = 1; id <= 6; ++id)
        serverRecords.push_back(Server(static_cast<WORD>(id % 2 == 0 ? 300 : 301), id, static_cast<WORD>(id % 3 == 0 ? 5 : 0)));
    return {
        {logon::kSubListTypes, Payload(std::vector {Type(3), Type(9)})},
        {logon::kSubListKinds, Payload(std::vector {Kind(3, 300, 5), Kind(3, 301, 6)})},
        {logon::kSubListStations, Payload(std::vector {Station(300, 0, 5), Station(301, 0, 5), Station(301, 5, 6)})},
        {logon::kSubListServers, Payload(serverRecords)},
        {logon::kSubListProcesses, Payload(std::vector {Process(3, 400)})},
    };
}

// The tree as text: each item with its ids, in depth-first order.
void describe(std::ostringstream& out, const CListItem* item, int depth)
{
    out << std::string(static_cast<size_t>(depth), ' ') << item->GetItemKind();
    switch (item->GetItemKind()) {
    case ListItem_Type:
        out << " type " << static_cast<const CListType*>(item)->GetRecord().typeId;
        break;
    case ListItem_Kind:
        out << " kind " << static_cast<const CListKind*>(item)->GetRecord().kindId;
        break;
    case ListItem_Process:
        out << " process " << static_cast<const CListProcess*>(item)->GetRecord().kindId;
        break;
    case ListItem_Station:
        out << " station " << static_cast<const CListStation*>(item)->GetRecord().stationId;
        break;
    case ListItem_Server:
        out << " server " << static_cast<const CListServer*>(item)->GetRecord().serverId;
        break;
    case ListItem_Inside:
        break;
    }
    out << '\n';
    for (int i = 0; i < item->GetChildCount(); ++i)
        describe(out, item->GetChildItem(i), depth + 1);
}

std::string describe(const CServerListManager& model)
{
    std::ostringstream out;
    for (int i = 0; CListInside* root = model.GetInsideItem(i); ++i)
        describe(out, root, 0);
    return out.str();
}

struct Outcome {
    std::string tree;
    bool anyFailure = false;
};

// Sends the list, making allocation `failAt` of message `failing` fail,
// then sends that message again.
Outcome fill(long failAt, size_t failing)
{
    ServerListEnvironment environment;
    CServerListManager model(environment);
    UncountedSink sink;
    model.SetListSink(&sink);
    HotGameState hotGames;
    hotGames.hotKindIds = {300};
    Outcome outcome;
    std::vector<Message> messages = serverList();
    for (size_t i = 0; i < messages.size(); ++i) {
        const Message& message = messages[i];
        auto send = [&] {
            return HandleServerListMessage(model, hotGames, message.sub, message.payload.data(),
                                           static_cast<WORD>(message.payload.size()));
        };
        if (i == failing) {
            g_allocationsUntilFailure = failAt;
            bool handled = send();
            bool failed = g_allocationsUntilFailure == -1 && !handled;
            g_allocationsUntilFailure = -1;
            std::string problem = CheckServerList(model, sink);
            EXPECT_EQ(problem, "") << "message " << i << ", allocation " << failAt;
            if (failed) {
                outcome.anyFailure = true;
                EXPECT_TRUE(send()) << "message " << i << " sent again";
            } else {
                EXPECT_TRUE(handled);
            }
        } else {
            EXPECT_TRUE(send());
        }
        EXPECT_EQ(CheckServerList(model, sink), "");
    }
    outcome.tree = describe(model);
    return outcome;
}

TEST(ServerListAllocation, FailedInsertionLeavesAConsistentModelThatCanBeCompleted)
{
    const std::string complete = fill(-1, 0).tree;
    ASSERT_NE(complete.find("server 6"), std::string::npos);
    for (size_t message = 0; message < serverList().size(); ++message) {
        int failures = 0;
        for (long failAt = 0; failAt < 400; ++failAt) {
            Outcome outcome = fill(failAt, message);
            ASSERT_EQ(outcome.tree, complete) << "message " << message << ", allocation " << failAt;
            if (!outcome.anyFailure)
                break;
            ++failures;
        }
        EXPECT_GT(failures, 0) << "message " << message << " never allocated";
    }
}

} // namespace
