// Every skin test runs in the headless application.
#include "SkinTestSupport.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}
