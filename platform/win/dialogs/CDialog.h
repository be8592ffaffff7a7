// CDialog: the class library's dialog. Its window and controls are made from
// a dialog template (DialogTemplate.h): sizes in dialog units of the
// template's font are mapped to pixels, every control is made through the
// control registry (ControlRegistry.h) and given the dialog's font, then
// WM_INITDIALOG reaches OnInitDialog.
//
// Create makes a modeless dialog, shown at once only when the template says
// WS_VISIBLE. DoModal makes the window, disables the owner, runs the core's
// nested loop (timers, sockets and posted messages keep flowing) until
// EndDialog, then destroys the window and returns EndDialog's value. Called
// on a worker thread, DoModal runs on the user-interface thread and the
// worker waits for the result.
//
// The dialog manager runs in PreTranslateMessage for every queued key that
// reaches the dialog or one of its controls: Enter sends the focused push
// button's command, else the default button's, else IDOK; Escape sends
// IDCANCEL; Tab and Shift+Tab move the focus through the WS_TABSTOP controls;
// the arrow keys move it within a WS_GROUP group. A control keeps a key for
// itself by answering WM_GETDLGCODE (a multi-line edit keeps Enter). The
// close box (WM_CLOSE) posts IDCANCEL. IDOK runs OnOK, IDCANCEL OnCancel.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "CWnd.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "GdiObjects.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog();
    // Binds the template for DoModal; the window is made later.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // A modeless dialog from a registered template, or from a template given
    // here. False when the template is unknown or a window could not be made.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate& layout, CWnd* parent = nullptr);
    // Binds a template given here for DoModal.
    BOOL InitModalIndirect(const DialogTemplate& layout, CWnd* parent = nullptr);

    // The EndDialog value; -1 when the template is unknown, the window could
    // not be made, or the program was asked to end first.
    virtual INT_PTR DoModal();
    // Ends a modal dialog's loop with `result`; a modeless dialog is hidden.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Data exchange between the controls and the members: from the members
    // to the controls (FALSE) or back (TRUE, failing when a value is refused).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* exchange);

    // The template font's fixed base units (DialogUnits.h).
    void MapDialogRect(LPRECT rect) const;
    DialogBaseUnits GetBaseUnits() const { return m_baseUnits; }

    // Focus within the dialog.
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    // The next (or previous) WS_TABSTOP control from `from`, wrapping round;
    // the first one for null.
    CWnd* GetNextDlgTabItem(CWnd* from, BOOL previous = FALSE) const;
    // The next (or previous) control of `from`'s WS_GROUP group, wrapping round.
    CWnd* GetNextDlgGroupItem(CWnd* from, BOOL previous = FALSE) const;
    void SetDefID(UINT id);
    // DC_HASDEFID in the high word and the default button's id in the low one.
    DWORD GetDefID() const;

    // The controls by id.
    int GetDlgItemText(int id, LPTSTR buffer, int capacity) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemText(int id, LPCTSTR text);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The plain message box owned by this dialog.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // The dialog manager's handling of a queued message; TRUE when it was
    // a dialog key and has been handled.
    BOOL IsDialogMessage(MSG* msg);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    void OnNcDestroy() override;

    // The modal dialog's owner: the parent's top-level window; without a
    // parent, the main window's most recently active pop-up (a dialog
    // already over the main window), else the main window itself. While
    // DoModal runs the owner, its top-level owner and every other shown
    // window of the program are disabled (ModalHold).
    virtual CWnd* ModalOwner() const;

    // The window Create of CWnd stays reachable for classes that need it.
    using CWnd::Create;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    std::shared_ptr<const DialogTemplate> TemplateToUse() const;
    BOOL CreateFromTemplate(const DialogTemplate& layout, CWnd* parent, bool modal);
    // The direct child of the dialog that holds `window`, or null.
    CWnd* ControlHolding(HWND window) const;
    bool IsPushButton(CWnd* control) const;
    UINT DialogCodeOf(HWND window, MSG* msg) const;
    UINT DefaultButtonId() const;
    void SendButtonCommand(int id);

    std::shared_ptr<const DialogTemplate> m_indirect;
    DialogBaseUnits m_baseUnits;
    CFont m_font;
    std::vector<std::unique_ptr<CWnd>> m_templateControls;
    UINT m_defaultId = 0;
    HWND m_savedFocus = nullptr;
    bool m_modal = false;
    bool m_endRequested = false;
    int m_endResult = -1;
};
