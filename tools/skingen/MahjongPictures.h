// The mahjong client's pictures (program duotiles12): the five tile strips
// (every face of the tile set in each way a tile lies), the concealed tiles,
// the wall stacks, the table, the marks and animations, the action panel,
// the score panel and the buttons, at the sizes its layout uses.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace mahjong_skin {

std::vector<SkinPicture> Pictures();

} // namespace mahjong_skin
