// CCompanionManager: the companion store. Keeps the companions in store
// order together with a list of spare records for reuse, marks itself
// modified on every change, reads and writes Companion.DAT and tells the
// manager dialog of every change.
#pragma once

#include <memory>
#include <string>

#include "ArrayTemplate.h"

#include "CompanionViews.h"
#include "ICompanionManager.h"
#include "ValidityMark.h"

class CCompanionManager final : public ICompanionManager, public ICompanionDialogHost {
public:
    // The file is named relative to the current folder, which the lobby
    // makes its program folder at start-up. The views are the manager
    // dialog; without them the store keeps its records and shows nothing.
    explicit CCompanionManager(std::string filePath = "Companion.DAT", std::unique_ptr<CompanionViews> views = nullptr);
    ~CCompanionManager() override;

    bool IsValid() override;
    bool Release() override;
    void* QueryInterface(REFGUID iid, DWORD version) override;

    bool ReadCompanionFile() override;
    bool WriteCompanionFile() override;
    bool OpenCompanionDialog() override;
    DWORD CountCompanions() override;
    const tagCompanionItem* PutCompanion(const tagCompanionItem& item) override;
    const tagCompanionItem* SetCompanionIdentity(DWORD gameId, const WCHAR* name, DWORD faceId) override;
    const tagCompanionItem* SetCompanionNote(DWORD gameId, const WCHAR* note) override;
    const tagCompanionItem* ReplaceCompanion(const tagCompanionItem& item) override;
    bool RemoveCompanion(DWORD gameId) override;
    const tagCompanionItem* GetCompanionAt(WORD index) override;
    const tagCompanionItem* FindCompanion(DWORD gameId) override;
    void AttachCompanionViews(CompanionViews* views) override { m_attachedViews = views; }

    // True when the store differs from the file.
    bool IsModified() const { return m_modified != 0; }
    // The number of spare records kept for reuse.
    int CountSpareRecords() const { return m_freeItems.GetCount(); }

private:
    int indexOf(DWORD gameId) const;
    tagCompanionItem* overwrite(int index, const tagCompanionItem& item);
    // The views the lobby attached, else the store's own.
    CompanionViews* views() const { return m_attachedViews ? m_attachedViews : m_views.get(); }

    ValidityMark m_validity;
    std::string m_filePath;
    CArrayTemplate<tagCompanionItem*> m_activeItems;
    CArrayTemplate<tagCompanionItem*> m_freeItems;
    BYTE m_modified = 0;
    std::unique_ptr<CompanionViews> m_views;
    CompanionViews* m_attachedViews = nullptr;
};
