/*
 * Builds the command items of the user menu for one target and decides from the player's master
 * right bits which administrator commands are permitted. The list greys an item by the same check
 * that answers for a single command, so the two can't disagree.
 */
#include "UserMenuRules.h"

namespace {

constexpr BYTE kStatusPlaying = 6;

DWORD requiredBit(WORD command)
{
    switch (command) {
    case kMenuSystemMessage: return kMasterSystemMessage;
    case kMenuRoomConfig: return kMasterRoomManage;
    case kMenuWarning: return kMasterWarning;
    case kMenuShowAddress:
    case kMenuOnlineQuery: return kMasterShowAddress;
    case kMenuKick: return kMasterKick;
    case kMenuBan: return kMasterBan;
    // Zero marks a command that no right grants, which MasterRightAllows refuses.
    default: return 0;
    }
}

}  // namespace

bool MasterRightAllows(DWORD masterRight, WORD command)
{
    // This command has no bit of its own: one set bit of any kind is enough.
    if (command == kMenuUserRights)
        return masterRight != 0;
    const DWORD bit = requiredBit(command);
    return bit != 0 && (masterRight & bit) != 0;
}

std::vector<UserMenuItem> UserMenuItems(const tagUserData& target, const tagUserData& player,
                                        const UserMenuContext& context)
{
    std::vector<UserMenuItem> items;
    const bool other = !context.targetIsPlayer;
    const DWORD rights = player.dwMasterRight;
    items.push_back({kMenuCopyName});
    items.push_back({kMenuShowPosition, target.wTableID == kNoTable});
    // A target of status 5 can still be invited, one of status 6 can't, and the player must sit at
    // a table.
    if (other && (context.ruleByte & 1) == 0 && player.wTableID != kNoTable && target.cbUserStatus < kStatusPlaying)
        items.push_back({kMenuInvite});
    items.push_back({kMenuFindUser});
    if (other && !context.antiCheat) {
        items.push_back({kMenuFriend, false, target.cbRelation == 1});
        items.push_back({kMenuUnwelcome, false, target.cbRelation == 2});
    }
    if (other && rights != 0) {
        // Rights of 0x60 leave kick and ban live and grey the warning, which needs 0x200.
        for (WORD command : {kMenuShowAddress, kMenuWarning, kMenuKick, kMenuBan, kMenuUserRights, kMenuOnlineQuery})
            items.push_back({command, !MasterRightAllows(rights, command)});
    }
    if (rights != 0) {
        for (WORD command : {kMenuSystemMessage, kMenuRoomConfig})
            items.push_back({command, !MasterRightAllows(rights, command)});
    }
    return items;
}
