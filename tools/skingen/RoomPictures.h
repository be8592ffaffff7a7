// The room's pictures: the table grid's table of four chairs as the room
// draws it when the game brings no table of its own, the playing look
// drawn over it, and the emoticon strip of the chat's picker.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace room_skin {

std::vector<SkinPicture> Pictures();

} // namespace room_skin
