// The skin's "GameSet.ini": the shortest time between two bet sounds.
#pragma once

#include "CString.h"

namespace smallnine {

constexpr int kDefaultMinIntervalTime = 50;

// Key "MinIntervalTime" of section "GameSet" in "GameSet.ini" of the skin
// folder (ending in a separator); the default when the file or key is
// missing.
int ReadMinIntervalTime(const CString& skinFolder);

} // namespace smallnine
