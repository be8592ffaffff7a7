// What the companion store tells its manager dialog: records added, changed
// and removed. The dialog updates its tree and lists only while its window
// exists, and rebuilds them from the store whenever it is opened.
//
// The dialog works on the lobby's own windows, which the library, a module
// linked apart, cannot reach: the lobby makes it and hands it to the store
// through ICompanionDialogHost, and takes it back before it goes.
#pragma once

#include "GameBase.h"
#include "ICompanionManager.h"

class CompanionViews {
public:
    virtual ~CompanionViews() = default;
    // Makes the window on first use, or again after it was closed, and
    // shows it.
    virtual void Open(ICompanionManager& store) = 0;
    virtual void AddToViews(const tagCompanionItem& item) = 0;
    virtual void RefreshInViews(const tagCompanionItem& item, bool typeChanged) = 0;
    // Called before the record leaves the store.
    virtual void RemoveFromViews(const tagCompanionItem& item) = 0;
};

// {5C1E9A47-2B8D-4F63-9E0A-7D4B2C81F356}
inline constexpr GUID IID_ICompanionDialogHost = {0x5C1E9A47, 0x2B8D, 0x4F63, {0x9E, 0x0A, 0x7D, 0x4B, 0x2C, 0x81, 0xF3, 0x56}};
constexpr BYTE VER_ICompanionDialogHost_Main = 1;
constexpr DWORD VER_ICompanionDialogHost = 0x01010100;

class ICompanionDialogHost : public IGameBase {
public:
    // The views the store tells of its changes and opens; null takes them
    // back. The store does not own them.
    virtual void AttachCompanionViews(CompanionViews* views) = 0;

protected:
    ~ICompanionDialogHost() = default;
};
