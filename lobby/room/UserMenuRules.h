// Which items the room's user menu holds for a user, and which
// administrator command the player's own master rights allow. The menu
// only offers; every administrator command is checked again against the
// rights when it is carried out, so no request leaves for a player
// without the right, whatever the menu was asked.
#pragma once

#include <vector>

#include "WinTypes.h"

#include "UserRecord.h"

enum UserMenuCommand : WORD {
    kMenuCopyName = 1125,
    kMenuShowPosition = 1128,
    kMenuInvite = 1129,
    kMenuFindUser = 1130,
    kMenuFriend = 1131,
    kMenuUnwelcome = 1132,
    kMenuUserRights = 1174,
    kMenuSystemMessage = 1175,
    kMenuRoomConfig = 1176,
    kMenuWarning = 1177,
    kMenuShowAddress = 1178,
    kMenuKick = 1179,
    kMenuBan = 1180,
    kMenuOnlineQuery = 1181,
};

enum MasterRightBit : DWORD {
    kMasterKick = 0x20,
    kMasterBan = 0x40,
    kMasterShowAddress = 0x100,
    kMasterWarning = 0x200,
    kMasterSystemMessage = 0x400,
    kMasterRoomManage = 0x2000,
};

struct UserMenuItem {
    WORD command = 0;
    bool greyed = false;
    bool checked = false;
};

struct UserMenuContext {
    bool targetIsPlayer = false;
    BYTE ruleByte = 0;
    bool antiCheat = false;
};

// The command items in menu order (the info lines and separators are the
// window's).
std::vector<UserMenuItem> UserMenuItems(const tagUserData& target, const tagUserData& player,
                                        const UserMenuContext& context);
// Whether these master rights allow the administrator command; false for
// any other command. The user-rights command needs some master right.
bool MasterRightAllows(DWORD masterRight, WORD command);
