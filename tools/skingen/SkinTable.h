// The list of every picture of the default skin.
#pragma once

#include <vector>

#include "SkinPicture.h"

const std::vector<SkinPicture>& SkinPictures();
