// The small-nine client's pictures (program twocard10): the table with its
// three doors, the cards and the key card's seat, the chips and their
// cursors, the digit strips, the bet-limit bar, the history cells, the
// notices, the buttons and the dialogs' backgrounds, at the sizes its
// layout uses.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace smallnine_skin {

std::vector<SkinPicture> Pictures();

} // namespace smallnine_skin
