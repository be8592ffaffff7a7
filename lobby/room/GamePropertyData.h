// IGamePropertyData: the room's item sink. The item dialogs send their
// requests through it on the room's connection, unchanged.
#pragma once

#include "WinTypes.h"

class IGamePropertyData {
public:
    virtual ~IGamePropertyData() = default;
    virtual bool SendItemData(WORD main, WORD sub, const void* data, WORD size) = 0;
};
