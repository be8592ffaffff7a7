// The lobby window tests run in the headless application, with a registry
// store in a folder of their own named before the first registry call, and
// a suite session of their own, so that windows of test programs running
// side by side never meet.
#include <cstdlib>
#include <memory>

#include "ShellTestFolder.h"
#include "WindowTestSupport.h"

namespace {

class LobbyWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        TestConfigFolder();
        m_session = std::make_unique<ShellTestFolder>();
        setenv("JV_SESSION_DIR", m_session->Path().c_str(), 1);
        WindowTesting::HeadlessApplication();
    }

private:
    std::unique_ptr<ShellTestFolder> m_session;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LobbyWindowEnvironment);

}
