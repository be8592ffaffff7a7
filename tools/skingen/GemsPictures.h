// The gem-symbol client's pictures (program pellucine10): the table, the
// lamp ring's lights, the reels' symbols, the chips and their mark, the area
// buttons, the gold flash, the digit strips, the buttons, and the program's
// icon, logo and cursors, at the sizes its layout uses.
#pragma once

#include <string>
#include <vector>

#include "SkinPicture.h"

namespace gems_skin {

std::vector<SkinPicture> Pictures();

// What a chip's face says: its value in digits, or, since five digits do
// not read on the face's disc, tens of thousands in 万 (W) as the other
// tables' chips say them ("1W" for 10000).
std::string ChipFaceLabel(int value);

} // namespace gems_skin
