// What the companion store tells its manager dialog: records added, changed
// and removed. The dialog updates its tree and lists only while its window
// exists, and rebuilds them from the store whenever it is opened.
#pragma once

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
