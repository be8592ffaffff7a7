// The user's configuration folder of the suite, where per-user state that
// must not be shared (the registry store, the cipher key) is kept.
#pragma once

#include <string>

// $JV_CONFIG_DIR when set (tests give each run its own), otherwise
// $XDG_CONFIG_HOME/jolvohall (when absolute), otherwise ~/.config/jolvohall. The folder is
// created (mode 0700) when missing; an empty result means it could not be.
std::string UserConfigFolder();
