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
    m_thread.SetRequest(&m_request);
}

CPhotoLoaderWindow::~CPhotoLoaderWindow()
{
    m_thread.StopThread();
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
    SetTimer(kFaceLoadTimer, kFaceLoadPeriod, nullptr);
    return TRUE;
}

int CPhotoLoaderWindow::QueueLength() const
{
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

void CPhotoLoaderWindow::startAt(int position)
{
    const DownloadRequestFields request = RequestFor(userAt(position));
    if (!FolderExists(request.folder))
        CreateDirectory(request.folder.GetString());
    if (m_thread.IsRuning())
        return;
    m_request = request;
    m_thread.StartThead();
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
        userId = DWORD(bytes[20]) | DWORD(bytes[21]) << 8 | DWORD(bytes[22]) << 16 | DWORD(bytes[23]) << 24;
    }
    switch (data->dwData) {
    case kFaceLoadAppend: {
        if (data->cbData < kFaceLoadUserIdAt + 4)
            return FALSE;
        CString text;
        text.Format(u"%05d", LONG(userId));
        const int row = queue->AddString(text);
        if (row < 0)
            break;
        queue->SetItemData(row, userId);
        // An idle loader that has run through its queue (or never had one)
        // starts on the new user; a busy one gets there in its turn.
        if (m_nQueueIndex >= row && !m_thread.IsRuning()) {
            m_nQueueIndex = row;
            startAt(row);
        }
        break;
    }
    case kFaceLoadRemove:
        for (int row = 0; row < queue->GetCount(); ++row) {
            if (static_cast<DWORD>(queue->GetItemData(row)) != userId)
                continue;
            if (queue->GetCurSel() == row)
                queue->SetWindowText(u"");
            queue->DeleteString(row);
            break;
        }
        break;
    case kFaceLoadClear:
        queue->ResetContent();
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
    const int count = QueueLength();
    switch (m_thread.State()) {
    case PHOTO_NEVER_STARTED:
        if (count > 0 && m_nQueueIndex < count)
            startAt(m_nQueueIndex);
        break;
    case PHOTO_FINISHED:
    case PHOTO_FAILED:
        if (m_thread.IsRuning())
            break;
        if (m_nQueueIndex < count)
            ++m_nQueueIndex;
        if (count > 0 && m_nQueueIndex < count)
            startAt(m_nQueueIndex);
        break;
    default:
        break;
    }
}
