// The stud client's pictures (program studpoker, skin key stud14): the
// table, the title panel, the cards of the common skin, the chip sheet, the
// buttons, the chip tray, the show-hand banner, the history panel, and the
// program's icon, logo and peek cursor.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace stud_skin {

std::vector<SkinPicture> Pictures();

} // namespace stud_skin
