#include "ClientUserManager.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr size_t kItemsPerBlock = 64;

// The items of every manager of the process: the free list that they all
// share, the items that a reset dropped (spare), and the blocks that hold
// them all until the program ends. It is a function-local static so that it exists
// before the first manager.
struct ItemStore {
    ~ItemStore()
    {
        for (CUserItem* block : blocks)
            delete[] block;
    }
    // An item for a user arriving while the free list is empty; the user's
    // record is then copied over it whole.
    CUserItem* Spare()
    {
        if (spare.empty()) {
            std::unique_ptr<CUserItem[]> block(new CUserItem[kItemsPerBlock]);
            spare.reserve(kItemsPerBlock);
            blocks.push_back(block.get());
            CUserItem* items = block.release();
            for (size_t i = kItemsPerBlock; i > 0; --i)
                spare.push_back(items + i - 1);
        }
        CUserItem* item = spare.back();
        spare.pop_back();
        return item;
    }

    std::vector<CUserItem*> freeItems;
    std::vector<CUserItem*> spare;
    std::vector<CUserItem*> blocks;
};

ItemStore& store()
{
    static ItemStore items;
    return items;
}

} // namespace

CClientUserManager::~CClientUserManager()
{
    auto& pool = store().freeItems;
    forEachActive([&](CUserItem* item) {
        item->Clear();
        pool.push_back(item);
    });
    m_slots.clear();
    m_byUserId.Clear();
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
    auto& pool = store().freeItems;
    CUserItem* item = nullptr;
    bool placed = false;
    bool fromPool = false;
    try {
        if (pool.empty()) {
            item = store().Spare();
        } else {
            item = pool.back();
            pool.pop_back();
            fromPool = true;
        }
        m_slots.push_back(item);
        placed = true;
        ++m_byUserId.TryEmplace(record.dwUserID, UserIdEntry {item, uint32_t(m_slots.size() - 1), 0}).first->count;
    } catch (const std::bad_alloc&) {
        // Nothing of the arrival stays: the lists are as they were.
        if (placed)
            m_slots.pop_back();
        if (item)
            (fromPool ? pool : store().spare).push_back(item);
        return nullptr;
    }
    item->TakeIntoUse(record);
    if (m_sink)
        m_sink->NotifyUserAdded(item);
    return item;
}

ptrdiff_t CClientUserManager::slotOf(IUserItem* user)
{
    if (user == nullptr)
        return -1;
    const UserIdEntry* entry = m_byUserId.Find(user->GetRecord()->dwUserID);
    if (entry == nullptr)
        return -1;
    if (entry->first == user)
        return ptrdiff_t(entry->slot);
    if (entry->count < 2)
        return -1;
    for (size_t slot = entry->slot + 1; slot < m_slots.size(); ++slot)
        if (m_slots[slot] == user)
            return ptrdiff_t(slot);
    return -1;
}

bool CClientUserManager::RemoveUser(IUserItem* user)
{
    const ptrdiff_t found = slotOf(user);
    if (found < 0)
        return false;
    const size_t slot = size_t(found);
    CUserItem* item = m_slots[slot];
    const DWORD userId = item->GetRecord()->dwUserID;
    indexAfterRemoval(*m_byUserId.Find(userId), userId, item, slot);
    forgetSlot(slot);
    store().freeItems.push_back(item);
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
        UserIdEntry* entry = m_byUserId.Find(item->GetRecord()->dwUserID);
        if (entry->first == item)
            entry->slot = uint32_t(to);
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
    const UserIdEntry* found = m_byUserId.Find(userId);
    return found == nullptr ? nullptr : found->first;
}

void CClientUserManager::indexAfterRemoval(UserIdEntry& entry, DWORD userId, CUserItem* removed, size_t slot)
{
    if (--entry.count == 0) {
        m_byUserId.Erase(userId);
        return;
    }
    if (entry.first != removed)
        return;
    // Another item holds the id: the first of them arrived after the
    // removed one, which was the first.
    for (size_t next = slot + 1; next < m_slots.size(); ++next)
        if (m_slots[next] && m_slots[next]->GetRecord()->dwUserID == userId) {
            entry.first = m_slots[next];
            entry.slot = uint32_t(next);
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

void CClientUserManager::RemoveAllUsers()
{
    // The list is empty while the sink hears of the users; its storage is
    // taken back afterwards for the next arrivals.
    std::vector<CUserItem*> leaving;
    leaving.swap(m_slots);
    const size_t first = m_firstSlot;
    m_firstSlot = 0;
    m_gone = 0;
    m_byUserId.Clear();
    auto& spare = store().spare;
    for (size_t slot = first; slot < leaving.size(); ++slot) {
        CUserItem* item = leaving[slot];
        if (item == nullptr)
            continue;
        if (m_sink)
            m_sink->NotifyUserRemoved(item);
        spare.push_back(item);
    }
    if (m_slots.empty()) {
        leaving.clear();
        m_slots.swap(leaving);
    }
}

void CClientUserManager::ClearAll()
{
    ItemStore& items = store();
    forEachActive([&](CUserItem* item) { items.spare.push_back(item); });
    items.spare.insert(items.spare.end(), items.freeItems.begin(), items.freeItems.end());
    items.freeItems.clear();
    m_slots.clear();
    m_firstSlot = 0;
    m_gone = 0;
    m_byUserId.Clear();
}
