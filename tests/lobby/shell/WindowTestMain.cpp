// The lobby window tests run in the headless application, with a registry
// store in a folder of their own named before the first registry call.
#include "ShellTestFolder.h"
#include "WindowTestSupport.h"

namespace {

class LobbyWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        TestConfigFolder();
        WindowTesting::HeadlessApplication();
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LobbyWindowEnvironment);

}
