// What the two user-photo loaders share: a hidden pop-up window made from
// the loader's template, titled so that the room finds it and sends it its
// photo requests by copy-data (1 a user arrived, 2 forget a user, 3 the
// room closed). The loader keeps the users in a queue (its combo box) and
// fetches one photo after the other with its download thread into the
// program folder's Images/Room/logo/<last digit of the id>/, polling the
// thread on a 300 ms timer. The plaza page makes both once, at start.
#pragma once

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

    // The queue as the tests see it.
    int QueueLength() const;
    int QueueIndex() const { return m_nQueueIndex; }
    const CDownLoadThread& Thread() const { return m_thread; }
    // The request for a user id: local folder, file name and address.
    DownloadRequestFields RequestFor(DWORD userId) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data) override;
    void OnTimer(UINT_PTR id) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void startAt(int position);
    DWORD userAt(int position) const;

    UINT m_templateId;
    CWnd* m_parent;
    CString m_sizeMark;
    CString m_remoteName;
    int m_nQueueIndex = 0;
    DownloadRequestFields m_request;
    CDownLoadThread m_thread;
};
