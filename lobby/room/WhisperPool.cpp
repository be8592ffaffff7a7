/*
 * Hands out conversation slots by index. The vector only ever grows, up to the limit, and Close
 * and Hide merely lower flags, so an index from Open keeps naming the same slot, though a later
 * Open may give that slot to another partner.
 */
#include "WhisperPool.h"

std::optional<OpenedConversation> WhisperPool::Open(DWORD partnerId, bool create, DWORD replyAsId)
{
    std::optional<size_t> closed;
    std::optional<size_t> hidden;
    for (size_t i = 0; i < m_conversations.size(); ++i) {
        Conversation& c = m_conversations[i];
        if (c.partnerId == partnerId) {
            c.open = true;
            c.visible = true;
            return OpenedConversation {i, false};
        }
        if (create && !c.open && !closed)
            closed = i;
        if (create && c.open && !c.visible && !hidden)
            hidden = i;
    }
    if (!create)
        return std::nullopt;
    // A closed slot wins over a hidden one, which is still open: with slot 0 hidden and slot 1
    // closed, a new partner gets slot 1.
    const std::optional<size_t> reused = closed ? closed : hidden;
    if (reused) {
        Conversation& c = m_conversations[*reused];
        const bool cleared = c.partnerId != partnerId;
        c = Conversation {partnerId, replyAsId, true, true};
        return OpenedConversation {*reused, cleared};
    }
    if (m_conversations.size() >= kMaxConversations)
        return std::nullopt;
    m_conversations.push_back({partnerId, replyAsId, true, true});
    return OpenedConversation {m_conversations.size() - 1, false};
}

void WhisperPool::Close(size_t index)
{
    if (index < m_conversations.size()) {
        m_conversations[index].open = false;
        m_conversations[index].visible = false;
    }
}

void WhisperPool::Hide(size_t index)
{
    if (index < m_conversations.size())
        m_conversations[index].visible = false;
}
