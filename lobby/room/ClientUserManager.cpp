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
    for (CUserItem* item : m_active) {
        item->Clear();
        pool.push_back(item);
    }
    m_active.clear();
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
    try {
        if (pool.empty()) {
            item = new CUserItem();
        } else {
            item = pool.back();
            pool.pop_back();
        }
        m_active.reserve(m_active.size() + 1);
    } catch (const std::bad_alloc&) {
        if (item)
            pool.push_back(item);
        return nullptr;
    }
    item->TakeIntoUse(record);
    m_active.push_back(item);
    m_byUserId.try_emplace(record.dwUserID, item);
    if (m_sink)
        m_sink->NotifyUserAdded(item);
    return item;
}

bool CClientUserManager::RemoveUser(IUserItem* user)
{
    auto found = std::find(m_active.begin(), m_active.end(), user);
    if (found == m_active.end())
        return false;
    CUserItem* item = *found;
    m_active.erase(found);
    indexAfterRemoval(item->GetRecord()->dwUserID);
    freeItems().push_back(item);
    if (m_sink)
        m_sink->NotifyUserRemoved(item);
    item->Clear();
    return true;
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
    return found == m_byUserId.end() ? nullptr : found->second;
}

void CClientUserManager::indexAfterRemoval(DWORD userId)
{
    m_byUserId.erase(userId);
    for (CUserItem* item : m_active)
        if (item->GetRecord()->dwUserID == userId) {
            m_byUserId.emplace(userId, item);
            break;
        }
}

IUserItem* CClientUserManager::FindByGameId(DWORD gameId)
{
    for (CUserItem* item : m_active)
        if (item->GetRecord()->dwGameID == gameId)
            return item;
    return nullptr;
}

void CClientUserManager::ClearAll()
{
    auto& pool = freeItems();
    for (CUserItem* item : pool)
        delete item;
    pool.clear();
    for (CUserItem* item : m_active)
        delete item;
    m_active.clear();
    m_byUserId.clear();
}
