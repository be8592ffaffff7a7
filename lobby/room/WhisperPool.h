// The room's private conversations: at most ten, one per partner. A
// conversation whose window was closed or hidden is taken for a new partner
// before a new one is made; its history is emptied only when the partner
// changes.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "WinTypes.h"

constexpr size_t kMaxConversations = 10;

struct Conversation {
    DWORD partnerId = 0;
    // The id written as the sender into what this conversation sends.
    DWORD replyAsId = 0;
    bool open = false;
    bool visible = false;
};

struct OpenedConversation {
    size_t index = 0;
    // The partner changed: the window empties its view and input.
    bool cleared = false;
};

class WhisperPool {
public:
    // The conversation with the partner, shown; with `create`, a closed or
    // hidden one is reused or a new one made. None when the pool is full
    // (or without `create` when there is no conversation with the partner).
    std::optional<OpenedConversation> Open(DWORD partnerId, bool create, DWORD replyAsId);
    void Close(size_t index);
    void Hide(size_t index);
    const std::vector<Conversation>& Conversations() const { return m_conversations; }

private:
    std::vector<Conversation> m_conversations;
};
