// A server list model with a recording view and a fake program folder, for
// the model and message tests. Every change made through the fixture is
// followed by the model checker.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ListRecordBuilders.h"
#include "ServerListChecker.h"
#include "ServerListManager.h"

class ServerListFixture : public ::testing::Test {
protected:
    // Program files that "exist" in the fake program folder.
    std::set<std::u16string> installedFiles;
    bool showOnlineCount = true;
    std::unique_ptr<RecordingListSink> view;
    std::unique_ptr<CServerListManager> model;

    RecordingListSink& sink() { return *view; }

    void SetUp() override { build(); }

    // A new model and a new view, for tests that change the environment.
    void build()
    {
        model.reset();
        view = std::make_unique<RecordingListSink>();
        ServerListEnvironment environment;
        environment.isProgramInstalled = [this](const WCHAR* file) { return installedFiles.count(file) != 0; };
        environment.showOnlineCount = showOnlineCount;
        environment.clientText = [](const WCHAR*, const WCHAR* builtInText) { return CString(builtInText); };
        model = std::make_unique<CServerListManager>(std::move(environment));
        model->SetListSink(view.get());
        check();
    }

    void check()
    {
        std::string problem = CheckServerList(*model, *view);
        ASSERT_EQ(problem, "");
    }

    void types(const std::vector<tagListTypeRecord>& records)
    {
        ASSERT_TRUE(model->InsertTypes(records.data(), records.size()));
        check();
    }
    void kinds(const std::vector<tagListKindRecord>& records)
    {
        ASSERT_TRUE(model->InsertKinds(records.data(), records.size()));
        check();
    }
    void processes(const std::vector<tagListProcessRecord>& records)
    {
        ASSERT_TRUE(model->InsertProcesses(records.data(), records.size()));
        check();
    }
    void stations(const std::vector<tagListStationRecord>& records)
    {
        ASSERT_TRUE(model->InsertStations(records.data(), records.size()));
        check();
    }
    void servers(const std::vector<tagListServerRecord>& records)
    {
        ASSERT_TRUE(model->InsertServers(records.data(), records.size()));
        check();
    }

    template <typename Getter>
    int countOf(Getter getter) const
    {
        int n = 0;
        while ((model.get()->*getter)(n) != nullptr)
            ++n;
        return n;
    }
    int kindCount() const { return countOf(&CServerListManager::GetKindItem); }
    int stationCount() const { return countOf(&CServerListManager::GetStationItem); }
    int serverCount() const { return countOf(&CServerListManager::GetServerItem); }
    int typeCount() const { return countOf(&CServerListManager::GetTypeItem); }
    int processCount() const { return countOf(&CServerListManager::GetProcessItem); }
};
