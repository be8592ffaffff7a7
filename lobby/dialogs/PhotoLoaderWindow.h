// What the two user-photo loaders share: a hidden pop-up window made from
// the loader's template, titled so that the room finds it and sends it its
// photo requests by copy-data (1 a user arrived, 2 forget a user, 3 the
// room closed). The loader keeps the users in a queue (its combo box) and
// fetches their photos in queue order into the program folder's
// Images/Room/logo/<last digit of the id>/, several at a time, each with a
// download thread of its own, polling the threads on a 300 ms timer: a
// server that drips one photo holds one transfer until that transfer's
// stall limit, never the photos behind it. The plaza page makes both once,
// at start.
#pragma once

#include <array>
#include <string>

#include "CDialog.h"

#include "DownLoadThread.h"

// The copy-data record of a photo request: the user id at byte 20.
constexpr size_t kFaceLoadRequestSize = 72;
constexpr size_t kFaceLoadUserIdAt = 20;
constexpr DWORD_PTR kFaceLoadAppend = 1;
constexpr DWORD_PTR kFaceLoadRemove = 2;
constexpr DWORD_PTR kFaceLoadClear = 3;
constexpr UINT IDC_FACE_QUEUE = 2032;
constexpr UINT_PTR kFaceLoadTimer = 10;
constexpr UINT kFaceLoadPeriod = 300;
// How many photos one loader fetches at the same time.
constexpr size_t kPhotoTransfers = 4;

class CPhotoLoaderWindow : public CDialog {
public:
    // Binds the template (registered here under `templateId` with `title`
    // as its caption) to `parent`. `sizeMark` ends the local file name
    // ("L" or "S") and `remoteName` the address ("Big.bmp", "Small.bmp").
    CPhotoLoaderWindow(UINT templateId, const WCHAR* title, CWnd* parent, const WCHAR* sizeMark,
                       const WCHAR* remoteName);
    ~CPhotoLoaderWindow() override;

    // Makes the window from the template with the parent given at
    // construction and keeps it hidden. False when no window was made.
    BOOL CreateHidden();

    // The queue as the tests see it: its length, and the position of the
    // next entry to fetch (the length once every entry was started).
    int QueueLength() const;
    int QueueIndex() const { return m_nQueueIndex; }
    // How many transfers run now.
    int RunningTransfers() const;
    // The request for a user id: local folder, file name and address.
    DownloadRequestFields RequestFor(DWORD userId) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data) override;
    void OnTimer(UINT_PTR id) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    // One transfer: the request its thread reads, rewritten only while the
    // thread does not run.
    struct Transfer {
        DownloadRequestFields request;
        CDownLoadThread thread;
    };

    // Starts the entries due, from m_nQueueIndex on, while a transfer is free.
    void startDue();
    Transfer* freeTransfer();
    DWORD userAt(int position) const;

    UINT m_templateId;
    CWnd* m_parent;
    CString m_sizeMark;
    CString m_remoteName;
    int m_nQueueIndex = 0;
    std::array<Transfer, kPhotoTransfers> m_transfers;
};
