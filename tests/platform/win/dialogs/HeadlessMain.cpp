// Every headless dialog test runs in one application with the test controls.
#include "DialogTestSupport.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DialogTestEnvironment);

}
