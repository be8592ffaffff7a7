// The car-emblem client's pictures (program carrowel10): the table with its
// eight emblem areas and the ring of 32 wheel positions, the lit emblems,
// the history emblems, chips and their cursors, digit strips, notices, the
// end panel, the buttons and the side dialogs' backgrounds.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace carwheel_skin {

std::vector<SkinPicture> Pictures();

} // namespace carwheel_skin
