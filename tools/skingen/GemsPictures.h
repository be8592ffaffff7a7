// The gem-symbol client's pictures (program pellucine10): the table, the
// lamp ring's lights, the reels' symbols, the chips and their mark, the area
// buttons, the gold flash, the digit strips, the buttons, and the program's
// icon, logo and cursors, at the sizes its layout uses.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace gems_skin {

std::vector<SkinPicture> Pictures();

} // namespace gems_skin
