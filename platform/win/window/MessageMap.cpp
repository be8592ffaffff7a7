/*
 * Finds the handler entry for a message, command or notification by walking linked tables. The
 * lookups share one search and pass zero for keys their kind ignores.
 */
#include "MessageMap.h"

const MessageEntry* MessageMap::Find(MessageEntry::Kind kind, UINT message, UINT id, UINT code) const
{
    for (const MessageMap* map = this; map; map = map->m_base) {
        for (const MessageEntry& entry : map->m_entries) {
            if (entry.kind != kind)
                continue;
            // The first match wins: with id 1004 listed before a range 1004 to 1009, 1004 reaches
            // the single entry and 1005 the range.
            if (kind == MessageEntry::Kind::Message) {
                if (entry.message == message)
                    return &entry;
            } else if (entry.code == code && id >= entry.firstId && id <= entry.lastId) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const MessageEntry* MessageMap::FindMessage(UINT message) const
{
    return Find(MessageEntry::Kind::Message, message, 0, 0);
}

const MessageEntry* MessageMap::FindCommand(UINT id, UINT code) const
{
    return Find(MessageEntry::Kind::Command, 0, id, code);
}

const MessageEntry* MessageMap::FindNotify(UINT id, UINT code) const
{
    return Find(MessageEntry::Kind::Notify, 0, id, code);
}
