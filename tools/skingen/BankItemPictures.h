// The room's bank and item pictures: the bank dialog's background, page,
// tabs and buttons, the transfer receipt, the room's bank button, the item
// kinds and gifts (small, large and as bar buttons), the item bag with its
// empty slot, the item bar's buttons, the buy-or-give dialog and the
// loudspeaker dialog with its buttons.
#pragma once

#include <vector>

#include "SkinPicture.h"

namespace bank_items_skin {

std::vector<SkinPicture> Pictures();

} // namespace bank_items_skin
