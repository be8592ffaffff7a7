// Making a dialog from its template, the modal run and the standard commands.
#include "CDialog.h"

#include <algorithm>

#include "CDC.h"
#include "CWinApp.h"
#include "ControlRegistry.h"
#include "DataExchange.h"
#include "ControlMessages.h"
#include "DialogMessageBox.h"
#include "ModalHold.h"
#include "UiThread.h"
#include "WindowState.h"
#include "WindowApi.h"


namespace {

// The class name dialogs are registered under, as FindWindow sees them.
constexpr const char16_t* kDialogClassName = u"#32770";

}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    // The window goes while this object is still a dialog, so its handlers
    // run as the dialog's; the template controls go after their windows.
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    m_templateControls.clear();
}

std::shared_ptr<const DialogTemplate> CDialog::TemplateToUse() const
{
    return m_indirect ? m_indirect : FindDialogTemplate(m_nIDTemplate);
}

namespace {

// A modeless dialog made without a parent belongs to the application's main
// window, as the class library gives it: the desktop keeps it above that
// window and minimises it with it. Before there is a main window it stands
// alone.
CWnd* ModelessOwner(CWnd* parent, const DialogTemplate& layout)
{
    if (parent || (layout.style & WS_CHILD))
        return parent;
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd && CWnd::FromHandlePermanent(main->m_hWnd) == main ? main : nullptr;
}

}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_indirect.reset();
    m_pParentWnd = parent;
    std::shared_ptr<const DialogTemplate> layout = FindDialogTemplate(templateId);
    return layout && CreateFromTemplate(*layout, ModelessOwner(parent, *layout), false);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& layout, CWnd* parent)
{
    m_indirect = std::make_shared<const DialogTemplate>(layout);
    m_pParentWnd = parent;
    return CreateFromTemplate(*m_indirect, ModelessOwner(parent, *m_indirect), false);
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& layout, CWnd* parent)
{
    m_indirect = std::make_shared<const DialogTemplate>(layout);
    m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& layout, CWnd* parent, bool modal)
{
    if (m_hWnd || !IsUserInterfaceThread())
        return FALSE;
    bool child = (layout.style & WS_CHILD) != 0;
    if (child && !(parent && parent->m_hWnd))
        return FALSE;

    m_templateControls.clear();
    m_defaultId = 0;
    m_savedFocus = nullptr;
    m_modal = modal;
    m_endRequested = false;
    m_endResult = -1;
    m_baseUnits = BaseUnitsForFont(layout.faceName, layout.pointSize);
    m_font.DeleteObject();
    m_font.CreateFont(-FontPixelHeight(layout.pointSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      layout.faceName.c_str());

    RECT place{layout.x, layout.y, layout.x + layout.width, layout.y + layout.height};
    ::MapDialogRect(place, m_baseUnits);
    if (!child && parent && parent->m_hWnd) {
        // A pop-up's position counts from its owner's client area.
        POINT origin{0, 0};
        parent->ClientToScreen(&origin);
        ::OffsetRect(&place, origin.x, origin.y);
    }
    DWORD style = layout.style & ~WS_VISIBLE;
    if (!CreateEx(layout.exStyle, kDialogClassName, layout.caption.c_str(), style, place, parent, 0))
        return FALSE;
    HWND self = m_hWnd;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);

    for (const DialogItemTemplate& item : layout.items) {
        RECT rect = item.rect;
        ::MapDialogRect(rect, m_baseUnits);
        std::unique_ptr<CWnd> control = CreateTemplateControl(item, rect, *this);
        if (!::IsWindow(self))
            return FALSE;
        if (!control) {
            // A dialog without one of its controls would act on missing
            // input, so it is not made at all.
            DestroyWindow();
            return FALSE;
        }
        control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
        m_templateControls.push_back(std::move(control));
    }

    if (layout.style & DS_CENTER)
        CenterWindow(parent ? parent->GetTopLevelParent() : nullptr);

    CWnd* first = GetNextDlgTabItem(nullptr);
    LRESULT setFocus = SendMessage(WM_INITDIALOG, WPARAM(first ? HandleValue(first->m_hWnd) : 0), 0);
    if (!::IsWindow(self))
        return FALSE;
    if (setFocus) {
        // The first tab stop as it is after initialisation, which may have
        // hidden or disabled the one of the template.
        if (CWnd* focus = GetNextDlgTabItem(nullptr))
            GotoDlgCtrl(focus);
    }
    if (!modal && (layout.style & WS_VISIBLE) && !m_endRequested)
        ShowWindow(child ? SW_SHOWNA : SW_SHOW);
    return ::IsWindow(self);
}

CWnd* CDialog::ModalOwner() const
{
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!owner || !owner->m_hWnd || !CWnd::FromHandlePermanent(owner->m_hWnd))
        return nullptr;
    CWnd* topLevel = owner->GetTopLevelParent();
    if (m_pParentWnd || !topLevel)
        return topLevel;
    // The user works in the dialog already over the main window: that one
    // is held while this dialog runs, as the main window already is.
    CWnd* popup = CWnd::FromHandlePermanent(::GetLastActivePopup(topLevel->m_hWnd));
    return popup ? popup : topLevel;
}

INT_PTR CDialog::DoModal()
{
    if (!IsUserInterfaceThread()) {
        INT_PTR result = -1;
        RunOnUserInterfaceThread([&] { result = DoModal(); });
        return result;
    }
    std::shared_ptr<const DialogTemplate> layout = TemplateToUse();
    if (!layout || m_hWnd)
        return -1;

    CWnd* owner = ModalOwner();
    HWND ownerHandle = owner ? owner->m_hWnd : nullptr;
    ModalHold hold(ownerHandle);

    int result = -1;
    DialogTemplate modalLayout = *layout;
    modalLayout.style &= ~WS_CHILD;
    if (CreateFromTemplate(modalLayout, owner, true)) {
        State()->modal = true;
        if (m_endRequested) {
            result = m_endResult;
        } else {
            ShowWindow(SW_SHOWNORMAL);
            result = RunModalLoop();
            if (m_endRequested)
                result = m_endResult;
        }
    }

    // The held windows are enabled again before the dialog goes, so that
    // the owner can take the activation back.
    hold.Release();
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        if (ownerHandle && CWnd::FromHandlePermanent(ownerHandle) == owner && owner->IsWindowVisible())
            owner->SetActiveWindow();
        DestroyWindow();
    }
    m_modal = false;
    return result;
}

void CDialog::EndDialog(int result)
{
    m_endRequested = true;
    m_endResult = result;
    if (!m_hWnd)
        return;
    if (m_modal)
        EndModalLoop(result);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::MapDialogRect(LPRECT rect) const
{
    if (rect)
        ::MapDialogRect(*rect, m_baseUnits);
}

int CDialog::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return ::MessageBox(m_hWnd, text, caption, type);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT ignored = 0;
    if (!result)
        result = &ignored;
    // A class's own table entry for one of these wins, as for any message.
    const MessageMap* map = GetMessageMap();
    if (map && map->FindMessage(message))
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    switch (message) {
    case WM_INITDIALOG:
        *result = OnInitDialog();
        return TRUE;
    case DM_GETDEFID:
        *result = LRESULT(GetDefID());
        return TRUE;
    case DM_SETDEFID:
        SetDefID(UINT(wParam));
        *result = TRUE;
        return TRUE;
    case WM_NEXTDLGCTL:
        if (lParam)
            GotoDlgCtrl(CWnd::FromHandlePermanent(HandleFromValue(DWORD(wParam))));
        else if (wParam)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return TRUE;
    default:
        return CWnd::OnWndMsg(message, wParam, lParam, result);
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    UINT id = LOWORD(DWORD(wParam));
    UINT code = HIWORD(DWORD(wParam));
    if (code != BN_CLICKED)
        return FALSE;
    if (id == UINT(IDOK)) {
        OnOK();
        return TRUE;
    }
    if (id == UINT(IDCANCEL)) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnClose()
{
    // The close box acts as the cancel button, unless that button is there
    // and disabled.
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->IsWindowEnabled())
        return;
    PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel ? HandleValue(cancel->m_hWnd) : 0));
}

BOOL CDialog::OnEraseBkgnd(CDC* dc)
{
    // The dialog's background is the brush its WM_CTLCOLORDLG answer gives,
    // so a dialog colours itself by answering it.
    if (!dc)
        return FALSE;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), LPARAM(HandleValue(m_hWnd))));
    if (!brush)
        return FALSE;
    RECT client;
    GetClientRect(&client);
    dc->FillRect(&client, brush);
    return TRUE;
}

void CDialog::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    // The control that had the focus gets it back when the dialog is
    // activated again.
    HWND focus = ::GetFocus();
    if (state == WA_INACTIVE) {
        if (focus && ControlHolding(focus))
            m_savedFocus = focus;
        CWnd::OnActivate(state, other, minimized);
        return;
    }
    if (!(focus && ControlHolding(focus)) && m_savedFocus && ControlHolding(m_savedFocus) &&
        ::IsWindowEnabled(m_savedFocus) && ::IsWindowVisible(m_savedFocus)) {
        ::SetFocus(m_savedFocus);
        return;
    }
    CWnd::OnActivate(state, other, minimized);
}

void CDialog::OnNcDestroy()
{
    // The controls' windows have gone before the dialog's last message.
    m_templateControls.clear();
    m_savedFocus = nullptr;
    CWnd::OnNcDestroy();
}
