// The room's user model: IUserItem, one user as every window of the room
// refers to it, and the sink through which the model tells the room of
// added, changed and removed users. Items are recycled through one free
// list that every manager of the process shares (ClientUserManager.h).
#pragma once

#include "GameBase.h"
#include "WinTypes.h"

#include "UserRecord.h"

// {2850679D-B76C-435D-813B-D3089E91161F}
inline constexpr GUID IID_IUserItem = {0x2850679D, 0xB76C, 0x435D, {0x81, 0x3B, 0xD3, 0x08, 0x9E, 0x91, 0x16, 0x1F}};
constexpr BYTE VER_IUserItem_Main = 1;

class IUserItem : public IGameBase {
public:
    virtual bool IsInUse() = 0;
    virtual DWORD GetUserId() = 0;
    virtual const WCHAR* GetNickname() = 0;
    // Win + lost + draw + flee.
    virtual LONG GetGamesPlayed() = 0;
    // Callers read the record and, where the room needs to, write it in place.
    virtual tagUserData* GetRecord() = 0;
    virtual void StoreScore(const tagUserScore& score) = 0;
    virtual void StoreStatus(const tagUserStatus& status) = 0;
    virtual ~IUserItem() = default;
};

// {D46B0DE0-B1FC-4835-8E85-379A7EF3B3A0}
inline constexpr GUID IID_IUserManagerSink = {0xD46B0DE0, 0xB1FC, 0x4835, {0x8E, 0x85, 0x37, 0x9A, 0x7E, 0xF3, 0xB3, 0xA0}};
constexpr BYTE VER_IUserManagerSink_Main = 1;
constexpr DWORD VER_IUserManagerSink = 0x01010100;

class IUserManagerSink : public IGameBase {
public:
    virtual void NotifyUserAdded(IUserItem* user) = 0;
    virtual void NotifyUserChanged(IUserItem* user) = 0;
    // Called while the item still holds the removed user's record.
    virtual void NotifyUserRemoved(IUserItem* user) = 0;

protected:
    ~IUserManagerSink() = default;
};

class CUserItem final : public IUserItem {
public:
    CUserItem() { Clear(); }

    bool IsValid() override { return true; }
    bool Release() override
    {
        delete this;
        return true;
    }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IUserItem>(this, IID_IUserItem, VER_IUserItem_Main, iid, version);
    }

    bool IsInUse() override { return m_inUse; }
    DWORD GetUserId() override { return m_record.dwUserID; }
    const WCHAR* GetNickname() override { return m_record.szNickname; }
    LONG GetGamesPlayed() override;
    tagUserData* GetRecord() override { return &m_record; }
    void StoreScore(const tagUserScore& score) override { m_record.score = score; }
    void StoreStatus(const tagUserStatus& status) override;

    // Takes the item into use with a copy of the record.
    void TakeIntoUse(const tagUserData& record);
    // A fresh item: not in use, the record zero, no table, no chair.
    void Clear();

private:
    bool m_inUse = false;
    tagUserData m_record;
};
