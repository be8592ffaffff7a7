// The dialogs here are made from templates that name the standard control
// classes, which a program registers once at start.
#include <gtest/gtest.h>

#include "StandardControls.h"

namespace {

class StandardControlsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { RegisterStandardControls(); }
};

const auto* const g_controls = ::testing::AddGlobalTestEnvironment(new StandardControlsEnvironment);

}
