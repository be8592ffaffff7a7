// The companion store of the support library as the lobby sees it: the
// players marked as friends or as unwelcome, kept from one run to the next
// in Companion.DAT. Created by CreateCompanionManager of Lobbykit.
#pragma once

#include "GameBase.h"
#include "WinTypes.h"

// The kinds of mark a companion record carries. Other values are kept and
// saved as they are but shown nowhere.
enum CompanionType : DWORD {
    COMPANION_FRIEND = 1,
    COMPANION_UNWELCOME = 2,
};

// One companion. The same fields, at the offsets written next to them, make
// the 332-byte record of Companion.DAT (CompanionRecord.h reads and writes
// it); in the store the note and the name always end in a NUL.
struct tagCompanionItem {
    DWORD dwGameID;         // 0: the player's game id, the key of the store
    DWORD dwFaceID;         // 4: the player's face number
    DWORD dwCompanionType;  // 8: CompanionType
    WCHAR szNote[128];      // 12: free text
    WCHAR szName[32];       // 268: the player's nickname
};
static_assert(sizeof(tagCompanionItem) == 332);

// {7BEF6DEB-5915-4021-A14F-A9A3ECAD74F3}
inline constexpr GUID IID_ICompanionManager = {0x7BEF6DEB, 0x5915, 0x4021, {0xA1, 0x4F, 0xA9, 0xA3, 0xEC, 0xAD, 0x74, 0xF3}};
constexpr BYTE VER_ICompanionManager_Main = 2;
// The version the lobby asks for.
constexpr DWORD VER_ICompanionManager = 0x01020100;

class ICompanionManager : public IGameBase {
public:
    // Replaces the store with the records of Companion.DAT. A missing or
    // empty file leaves the store as it is and gives true; a damaged file
    // gives false and changes nothing.
    virtual bool ReadCompanionFile() = 0;
    // Saves the store when it differs from the file. On failure the old
    // file stays whole and the changes stay pending.
    virtual bool WriteCompanionFile() = 0;
    virtual bool OpenCompanionDialog() = 0;
    virtual DWORD CountCompanions() = 0;
    // Stores a copy of the record, replacing the one with its game id. The
    // returned record stays owned by the store.
    virtual const tagCompanionItem* PutCompanion(const tagCompanionItem& item) = 0;
    virtual const tagCompanionItem* SetCompanionIdentity(DWORD gameId, const WCHAR* name, DWORD faceId) = 0;
    virtual const tagCompanionItem* SetCompanionNote(DWORD gameId, const WCHAR* note) = 0;
    // Overwrites the record with the same game id; adds nothing.
    virtual const tagCompanionItem* ReplaceCompanion(const tagCompanionItem& item) = 0;
    virtual bool RemoveCompanion(DWORD gameId) = 0;
    virtual const tagCompanionItem* GetCompanionAt(WORD index) = 0;
    virtual const tagCompanionItem* FindCompanion(DWORD gameId) = 0;

protected:
    virtual ~ICompanionManager() = default;
};
