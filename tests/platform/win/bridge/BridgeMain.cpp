// Every bridge test program runs in the headless application.
#include "RecordingWindow.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}
