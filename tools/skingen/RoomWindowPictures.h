// The room window's own pictures: the left panel's frame, the band under
// the user list, the toolbar and chat buttons, the start buttons, the queue
// room's background, the user list's status icons, the lock and ready
// marks of the tables and the players' medals.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace room_skin {

std::vector<SkinPicture> WindowPictures();

} // namespace room_skin
