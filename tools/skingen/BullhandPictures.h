// The bull-hand client's pictures (program torvane10): the table, the
// cards, the chips and their cursors, the digit strips, the notices, the
// buttons and the dialogs' backgrounds, at the sizes its layout uses.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace bullhand_skin {

std::vector<SkinPicture> Pictures();

} // namespace bullhand_skin
