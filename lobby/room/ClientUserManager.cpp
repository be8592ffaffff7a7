#include "ClientUserManager.h"

#include <algorithm>
#include <new>

namespace {

// One free list for every manager of the process. Its items live until the
// program ends, when the list gives them back; it is a function-local
// static so that it exists before the first manager.
struct FreeList {
    ~FreeList()
    {
        for (CUserItem* item : items)
            delete item;
    }
    std::vector<CUserItem*> items;
};

std::vector<CUserItem*>& freeItems()
{
    static FreeList list;
    return list.items;
}

} // namespace

CClientUserManager::~CClientUserManager()
{
    auto& pool = freeItems();
    forEachActive([&](CUserItem* item) {
        item->Clear();
        pool.push_back(item);
    });
    m_slots.clear();
    m_slotOf.clear();
    m_byUserId.clear();
}

bool CClientUserManager::BindSink(IGameBase* sink)
{
    m_sink = nullptr;
    if (sink == nullptr)
        return false;
    m_sink = static_cast<IUserManagerSink*>(sink->QueryInterface(IID_IUserManagerSink, VER_IUserManagerSink));
    return m_sink != nullptr;
}

IUserItem* CClientUserManager::AddUser(const tagUserData& record)
{
    auto& pool = freeItems();
    CUserItem* item = nullptr;
    bool placed = false;
    try {
        if (pool.empty()) {
            item = new CUserItem();
        } else {
            item = pool.back();
            pool.pop_back();
        }
        m_slots.push_back(item);
        placed = true;
        m_slotOf.emplace(item, m_slots.size() - 1);
        auto [entry, added] = m_byUserId.try_emplace(record.dwUserID, UserIdEntry {item, 0});
        ++entry->second.count;
    } catch (const std::bad_alloc&) {
        // Nothing of the arrival stays: the lists are as they were.
        if (placed) {
            m_slotOf.erase(item);
            m_slots.pop_back();
        }
        if (item)
            pool.push_back(item);
        return nullptr;
    }
    item->TakeIntoUse(record);
    if (m_sink)
        m_sink->NotifyUserAdded(item);
    return item;
}

bool CClientUserManager::RemoveUser(IUserItem* user)
{
    auto found = m_slotOf.find(user);
    if (found == m_slotOf.end())
        return false;
    const size_t slot = found->second;
    CUserItem* item = m_slots[slot];
    m_slotOf.erase(found);
    indexAfterRemoval(item->GetRecord()->dwUserID, item, slot);
    forgetSlot(slot);
    freeItems().push_back(item);
    if (m_sink)
        m_sink->NotifyUserRemoved(item);
    item->Clear();
    return true;
}

void CClientUserManager::forgetSlot(size_t slot)
{
    m_slots[slot] = nullptr;
    ++m_gone;
    // Empty slots at either end are dropped at once, so that a room
    // emptied from its front or its back never needs to be compacted.
    while (m_firstSlot < m_slots.size() && m_slots[m_firstSlot] == nullptr)
        ++m_firstSlot;
    while (!m_slots.empty() && m_slots.back() == nullptr && m_slots.size() > m_firstSlot) {
        m_slots.pop_back();
        --m_gone;
    }
    if (activeCount() == 0) {
        m_slots.clear();
        m_firstSlot = 0;
        m_gone = 0;
    } else if (m_gone > activeCount()) {
        compact();
    }
}

void CClientUserManager::compact()
{
    size_t to = 0;
    for (size_t slot = m_firstSlot; slot < m_slots.size(); ++slot) {
        CUserItem* item = m_slots[slot];
        if (item == nullptr)
            continue;
        m_slots[to] = item;
        m_slotOf[item] = to;
        ++to;
    }
    m_slots.resize(to);
    m_firstSlot = 0;
    m_gone = 0;
}

IUserItem* CClientUserManager::GetUserAt(WORD index)
{
    if (index >= activeCount())
        return nullptr;
    if (m_gone > m_firstSlot)
        compact();
    return m_slots[m_firstSlot + index];
}

bool CClientUserManager::ApplyUserScore(IUserItem* user, const tagUserScore* score)
{
    if (score == nullptr)
        return false;
    user->StoreScore(*score);
    if (m_sink)
        m_sink->NotifyUserChanged(user);
    return true;
}

bool CClientUserManager::ApplyUserStatus(IUserItem* user, const tagUserStatus& status)
{
    user->StoreStatus(status);
    if (m_sink)
        m_sink->NotifyUserChanged(user);
    return true;
}

IUserItem* CClientUserManager::FindByUserId(DWORD userId)
{
    auto found = m_byUserId.find(userId);
    return found == m_byUserId.end() ? nullptr : found->second.first;
}

void CClientUserManager::indexAfterRemoval(DWORD userId, CUserItem* removed, size_t slot)
{
    auto entry = m_byUserId.find(userId);
    if (entry == m_byUserId.end())
        return;
    if (--entry->second.count == 0) {
        m_byUserId.erase(entry);
        return;
    }
    if (entry->second.first != removed)
        return;
    // Another item holds the id: the first of them arrived after the
    // removed one, which was the first.
    for (size_t next = slot + 1; next < m_slots.size(); ++next)
        if (m_slots[next] && m_slots[next]->GetRecord()->dwUserID == userId) {
            entry->second.first = m_slots[next];
            return;
        }
}

IUserItem* CClientUserManager::FindByGameId(DWORD gameId)
{
    for (size_t slot = m_firstSlot; slot < m_slots.size(); ++slot)
        if (m_slots[slot] && m_slots[slot]->GetRecord()->dwGameID == gameId)
            return m_slots[slot];
    return nullptr;
}

void CClientUserManager::ClearAll()
{
    auto& pool = freeItems();
    for (CUserItem* item : pool)
        delete item;
    pool.clear();
    forEachActive([](CUserItem* item) { delete item; });
    m_slots.clear();
    m_firstSlot = 0;
    m_gone = 0;
    m_slotOf.clear();
    m_byUserId.clear();
}
