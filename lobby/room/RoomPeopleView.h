// IRoomPeopleView: the room's private message windows and the player's
// invitation setting as the room's connection logic sees them. Until the
// room window sets it, received private messages are checked and dropped
// and invitations are ignored.
#pragma once

#include <cstddef>
#include <string>

#include "WinTypes.h"

class IRoomPeopleView {
public:
    virtual ~IRoomPeopleView() = default;

    // The conversation `index` of the room's pool is shown for the partner;
    // `cleared` when its partner changed and its view and input are emptied.
    virtual void ShowConversation(size_t index, DWORD partnerId, DWORD replyAsId, bool cleared) = 0;
    // One message appended to conversation `index`; `own` for the player's
    // own (the server's echo), `relayed` when the window answers for the
    // user it was addressed to (an administrator's copy).
    virtual void AddConversationMessage(size_t index, const std::u16string& sender, const std::u16string& text,
                                        COLORREF colour, bool own, bool relayed) = 0;
    // The private message sound.
    virtual void PlayMessageSound() = 0;
    // The global options' invitation setting: 3 refuses all, 2 friends only.
    virtual int InviteMode() = 0;
};
