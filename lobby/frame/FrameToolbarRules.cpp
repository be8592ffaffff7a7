/*
 * Tests the configured numbers in a fixed order, so a button given two meanings takes the earlier
 * one.
 */
#include "FrameToolbarRules.h"

ToolbarAction ToolbarActionOf(int button, const ToolbarIndexes& indexes)
{
    if (button == indexes.lockMachine)
        return ToolbarAction::LockMachine;
    if (button == indexes.bankTransfer)
        return ToolbarAction::BankPage;
    if ((button == 5 || button == 6) && button == indexes.buddyConfig)
        return button == 5 ? ToolbarAction::Nothing : ToolbarAction::FriendsProgram;
    if (button == 6 && button == indexes.exitLobby)
        return ToolbarAction::ExitLobby;
    // Also reached by a button 1 to 4 that carries the friends number.
    return ToolbarAction::OpenAddress;
}
