/*
 * Downloads user photos in the background for a window that stays hidden. Its combo box is the
 * queue: each row carries a user id as item data, and m_nQueueIndex marks the next row to start,
 * the rows before it having been handed to a transfer. OnCopyData adds, removes or clears rows,
 * and startDue, called on an append and on each timer tick, gives due rows to free transfers. Each
 * transfer pairs a download thread with the request it reads.
 */
#include "PhotoLoaderWindow.h"

#include "CComboBox.h"
#include "DialogTemplate.h"
#include "FilePaths.h"
#include "Global.h"
#include "IniFile.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

CPhotoLoaderWindow::CPhotoLoaderWindow(UINT templateId, const WCHAR* title, CWnd* parent, const WCHAR* sizeMark,
                                       const WCHAR* remoteName)
    : CDialog(templateId, parent), m_templateId(templateId), m_parent(parent), m_sizeMark(sizeMark),
      m_remoteName(remoteName)
{
    RegisterStandardControls();
    // A second loader of the same kind finds its template registered and
    // keeps it.
    RegisterDialogTemplate(templateId,
                           DialogTemplate{.style = WS_POPUP | WS_CAPTION | DS_SETFONT,
                                          .width = 120,
                                          .height = 40,
                                          .caption = title,
                                          .faceName = u"宋体",
                                          .pointSize = 9,
                                          .items = {{u"ComboBox", IDC_FACE_QUEUE, u"",
                                                     WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 0, {4, 4, 116, 60}}}});
    // Each thread keeps a pointer to the request beside it, so startDue need only overwrite that
    // request before a start.
    for (Transfer& transfer : m_transfers)
        transfer.thread.SetRequest(&transfer.request);
}

CPhotoLoaderWindow::~CPhotoLoaderWindow()
{
    // The workers read requests stored in this object, so they are stopped and joined before its
    // members go.
    for (Transfer& transfer : m_transfers)
        transfer.thread.StopThread();
}

BOOL CPhotoLoaderWindow::CreateHidden()
{
    if (!Create(m_templateId, m_parent))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CPhotoLoaderWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The tick picks up rows that found every transfer busy when they were appended.
    SetTimer(kFaceLoadTimer, kFaceLoadPeriod, nullptr);
    return TRUE;
}

int CPhotoLoaderWindow::QueueLength() const
{
    // Without the control the queue counts as empty, so startDue does nothing.
    const auto* queue = static_cast<const CComboBox*>(GetDlgItem(int(IDC_FACE_QUEUE)));
    return queue ? queue->GetCount() : 0;
}

DWORD CPhotoLoaderWindow::userAt(int position) const
{
    const auto* queue = static_cast<const CComboBox*>(GetDlgItem(int(IDC_FACE_QUEUE)));
    return queue ? static_cast<DWORD>(queue->GetItemData(position)) : 0;
}

DownloadRequestFields CPhotoLoaderWindow::RequestFor(DWORD userId) const
{
    DownloadRequestFields request;
    // For the small loader, user 10237 gives the file 10237S.BMP in the folder logo/7, fetched
    // from an address ending in /10237/Small.bmp.
    request.fileName.Format(u"%d%s.BMP", LONG(userId), m_sizeMark.GetString());
    const CString id = [&] {
        CString text;
        text.Format(u"%d", LONG(userId));
        return text;
    }();
    // The photos spread over ten folders by the id's last digit.
    request.folder = CINIFile::GetAppPath() + u"Images/Room/logo/" + CString(id.view().substr(id.GetLength() - 1));
    request.address.Format(u"%s/UserFiles/ClientUserPhoto/%ld/%s", CGlobal::instance().GetWebBaseAddress().GetString(),
                           LONG(userId), m_remoteName.GetString());
    return request;
}

int CPhotoLoaderWindow::RunningTransfers() const
{
    int running = 0;
    for (const Transfer& transfer : m_transfers)
        running += transfer.thread.IsRuning() ? 1 : 0;
    return running;
}

CPhotoLoaderWindow::Transfer* CPhotoLoaderWindow::freeTransfer()
{
    // A transfer whose download has ended, well or badly, is free again.
    for (Transfer& transfer : m_transfers)
        if (!transfer.thread.IsRuning())
            return &transfer;
    return nullptr;
}

void CPhotoLoaderWindow::startDue()
{
    const int count = QueueLength();
    // With five rows, the index at 3 and one free transfer, row 3 starts, the index becomes 4, and
    // row 4 waits for a later call.
    while (m_nQueueIndex < count) {
        Transfer* transfer = freeTransfer();
        if (transfer == nullptr)
            return;
        const DownloadRequestFields request = RequestFor(userAt(m_nQueueIndex));
        if (!FolderExists(request.folder))
            CreateDirectory(request.folder.GetString());
        // The request may be overwritten here because freeTransfer returned a thread that is not
        // running; a running worker would be reading it.
        transfer->request = request;
        // A photo that cannot be had is not asked again: the room keeps the
        // face it draws without one.
        transfer->thread.StartThead();
        ++m_nQueueIndex;
    }
}

BOOL CPhotoLoaderWindow::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    auto* queue = static_cast<CComboBox*>(GetDlgItem(int(IDC_FACE_QUEUE)));
    if (data == nullptr || queue == nullptr)
        return FALSE;
    // The user id is read only from a record that holds it.
    DWORD userId = 0;
    if (data->lpData != nullptr && data->cbData >= kFaceLoadUserIdAt + 4) {
        const auto* bytes = static_cast<const BYTE*>(data->lpData);
        // The four bytes are put together lowest first: 39 30 00 00 in hex gives 0x3039, user
        // 12345.
        userId = DWORD(bytes[20]) | DWORD(bytes[21]) << 8 | DWORD(bytes[22]) << 16 | DWORD(bytes[23]) << 24;
    }
    switch (data->dwData) {
    case kFaceLoadAppend: {
        if (data->cbData < kFaceLoadUserIdAt + 4)
            return FALSE;
        CString text;
        text.Format(u"%05d", LONG(userId));
        // The combo box has no sorting style, so a new row goes to the end and the rows counted by
        // m_nQueueIndex keep their places.
        const int row = queue->AddString(text);
        if (row < 0)
            break;
        queue->SetItemData(row, userId);
        // The new user is fetched at once when a transfer is free, else in
        // his turn.
        startDue();
        break;
    }
    case kFaceLoadRemove:
        // The first row with this id is removed and the search ends, so a user queued twice keeps
        // the later row. A download already started for him runs on.
        for (int row = 0; row < queue->GetCount(); ++row) {
            if (static_cast<DWORD>(queue->GetItemData(row)) != userId)
                continue;
            // The selection is compared before the deletion, while row still names this entry.
            if (queue->GetCurSel() == row)
                queue->SetWindowText(u"");
            // With the index at 4, deleting row 1 moves the due entry from 4 to 3 and the index
            // follows; deleting row 4 or later leaves it alone.
            queue->DeleteString(row);
            // The entries behind move up one: the next one due with them.
            if (row < m_nQueueIndex)
                --m_nQueueIndex;
            break;
        }
        break;
    case kFaceLoadClear:
        queue->ResetContent();
        // The index returns to 0 with the emptied list, or new rows would be passed over as
        // already started. Running transfers are not stopped.
        m_nQueueIndex = 0;
        break;
    default:
        break;
    }
    return TRUE;
}

void CPhotoLoaderWindow::OnTimer(UINT_PTR id)
{
    if (id != kFaceLoadTimer) {
        CDialog::OnTimer(id);
        return;
    }
    startDue();
}
