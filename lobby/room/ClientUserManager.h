// CClientUserManager: the users present in one room, in the order they
// arrived. Items are never deleted while the program runs: a removed user's
// item goes to the free list that every manager shares, and the next user
// to arrive takes the most recently freed item again, so pointers that the
// windows hold stay valid (though they may come to describe another user).
// Items are made in blocks and the ones a reset drops are kept for later
// arrivals, so that a room filling and emptying allocates and frees blocks,
// not users.
#pragma once

#include <cstdint>
#include <vector>

#include "GameBase.h"
#include "WinTypes.h"

#include "FlatHashMap.h"
#include "UserItem.h"

// {E55DB51D-46A8-443E-A893-28DCC4AD5220}
inline constexpr GUID IID_IClientUserManager = {0xE55DB51D, 0x46A8, 0x443E, {0xA8, 0x93, 0x28, 0xDC, 0xC4, 0xAD, 0x52, 0x20}};
constexpr BYTE VER_IClientUserManager_Main = 1;

class IClientUserManager : public IGameBase {
public:
    virtual bool BindSink(IGameBase* sink) = 0;
    virtual IUserItem* AddUser(const tagUserData& record) = 0;
    virtual bool RemoveUser(IUserItem* user) = 0;
    virtual bool ApplyUserScore(IUserItem* user, const tagUserScore* score) = 0;
    virtual bool ApplyUserStatus(IUserItem* user, const tagUserStatus& status) = 0;
    virtual LONG GetUserCount() = 0;
    virtual IUserItem* GetUserAt(WORD index) = 0;
    virtual IUserItem* FindByUserId(DWORD userId) = 0;
    virtual ~IClientUserManager() = default;
};

class CClientUserManager final : public IClientUserManager {
public:
    CClientUserManager() = default;
    CClientUserManager(const CClientUserManager&) = delete;
    CClientUserManager& operator=(const CClientUserManager&) = delete;
    // Every active item goes to the shared free list, in list order; the
    // sink is not told.
    ~CClientUserManager() override;

    bool IsValid() override { return true; }
    bool Release() override
    {
        delete this;
        return true;
    }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IClientUserManager>(this, IID_IClientUserManager, VER_IClientUserManager_Main, iid,
                                                     version);
    }

    bool BindSink(IGameBase* sink) override;
    IUserItem* AddUser(const tagUserData& record) override;
    bool RemoveUser(IUserItem* user) override;
    bool ApplyUserScore(IUserItem* user, const tagUserScore* score) override;
    bool ApplyUserStatus(IUserItem* user, const tagUserStatus& status) override;
    LONG GetUserCount() override { return static_cast<LONG>(activeCount()); }
    IUserItem* GetUserAt(WORD index) override;
    IUserItem* FindByUserId(DWORD userId) override;

    IUserItem* FindByGameId(DWORD gameId);
    // Every user leaves at once, as when the room resets its lists: the
    // lists are emptied, then the sink hears of each user in list order
    // while the item still holds the record, and the items are dropped as
    // ClearAll drops them (not put on the free list, not cleared).
    void RemoveAllUsers();
    // Forgets every user at once, the shared free list too; tells nothing.
    // The dropped items keep their last records and are taken again only
    // for users arriving when the free list is empty, since nothing refers
    // to them after a reset of the room's lists.
    void ClearAll();

private:
    // The first active item of a user id, its slot and how many active
    // items hold the id. The slot is kept here rather than in a lookup by
    // item, so that an arrival adds one entry, not two. Slot numbers fit 32
    // bits (every user holds an item of over 500 bytes).
    struct UserIdEntry {
        CUserItem* first = nullptr;
        uint32_t slot = 0;
        uint32_t count = 0;
    };

    size_t activeCount() const { return m_slots.size() - m_gone; }
    void forgetSlot(size_t slot);
    // The slot of an active item of this list, or -1: the item's user id
    // leads to its entry, whose first item is the one almost always asked
    // for; another holder of the same id is looked for after it.
    ptrdiff_t slotOf(IUserItem* user);
    void indexAfterRemoval(UserIdEntry& entry, DWORD userId, CUserItem* removed, size_t slot);
    // Closes the gaps that removals left, keeping the arrival order.
    void compact();
    template <typename Visit>
    void forEachActive(Visit visit) const
    {
        for (size_t slot = m_firstSlot; slot < m_slots.size(); ++slot)
            if (m_slots[slot])
                visit(m_slots[slot]);
    }

    // The active items in arrival order. A removal leaves a null slot, so
    // that no removal moves the items after it; a whole room leaving costs
    // as much as it arriving. The gaps are closed when an index is asked
    // for, and when they outnumber the users.
    std::vector<CUserItem*> m_slots;
    // Slots before it are all empty (the front of the list has left).
    size_t m_firstSlot = 0;
    // Empty slots, the ones before m_firstSlot among them.
    size_t m_gone = 0;
    // So that the lookups of every arriving user and every removal do not
    // walk the whole list; user ids are not changed in place.
    FlatHashMap<DWORD, UserIdEntry> m_byUserId;
    IUserManagerSink* m_sink = nullptr;
};
