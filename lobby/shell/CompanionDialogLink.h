// The lobby's companion dialog, made on first use and attached to the
// companion store that the support library holds, so that the store's
// OpenCompanionDialog has a window to show; taken back from the store
// before it goes.
#pragma once

#include <memory>

#include "CompanionViews.h"
#include "DlgCompanionManager.h"

class CompanionDialogLink {
public:
    CompanionDialogLink() = default;
    CompanionDialogLink(const CompanionDialogLink&) = delete;
    CompanionDialogLink& operator=(const CompanionDialogLink&) = delete;
    ~CompanionDialogLink()
    {
        if (m_host)
            m_host->AttachCompanionViews(nullptr);
    }

    // Attaches the dialog to the store (once) and has the store open it;
    // false when the store cannot take it.
    bool Open(ICompanionManager* store)
    {
        if (!store)
            return false;
        if (!m_host) {
            m_host = static_cast<ICompanionDialogHost*>(
                store->QueryInterface(IID_ICompanionDialogHost, VER_ICompanionDialogHost));
            if (!m_host)
                return false;
            m_dialog = std::make_unique<CDlgCompanionManager>();
            m_host->AttachCompanionViews(m_dialog.get());
        }
        return store->OpenCompanionDialog();
    }
    CDlgCompanionManager* Dialog() const { return m_dialog.get(); }

private:
    ICompanionDialogHost* m_host = nullptr;
    std::unique_ptr<CDlgCompanionManager> m_dialog;
};
