// Private message windows that record what the room tells them, as lines
// of text, and an invitation setting the test chooses.
#pragma once

#include <string>
#include <vector>

#include "RoomPeopleView.h"
#include "RoomSessionRig.h"

class RecordingPeopleView final : public IRoomPeopleView {
public:
    void ShowConversation(size_t index, DWORD partner, DWORD replyAs, bool cleared) override
    {
        events.push_back("show " + std::to_string(index) + " " + std::to_string(partner) + " as " +
                         std::to_string(replyAs) + (cleared ? " cleared" : ""));
    }
    void AddConversationMessage(size_t index, const std::u16string& sender, const std::u16string& text, COLORREF,
                                bool own, bool relayed) override
    {
        events.push_back("add " + std::to_string(index) + " " + RecordingRoomView::utf8(sender) + ": " +
                         RecordingRoomView::utf8(text) + (own ? " own" : "") + (relayed ? " relayed" : ""));
    }
    void PlayMessageSound() override { events.push_back("sound"); }
    int InviteMode() override { return inviteMode; }

    std::vector<std::string> events;
    int inviteMode = 1;
};
