// Data exchange between a dialog's controls and its members, run by
// CDialog::UpdateData through the dialog's DoDataExchange:
//
//   void CDlgInputPassWd::DoDataExchange(CDataExchange* exchange)
//   {
//       CDialog::DoDataExchange(exchange);
//       DDX_Control(exchange, IDOK, m_btnOK);
//       DDX_Text(exchange, 1005, m_strPassword);
//   }
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CDialog;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CDialog* m_pDlgWnd;
    // TRUE: from the controls to the members; FALSE: the other way.
    BOOL m_bSaveAndValidate;

    // Marks the exchange as failed (a value was refused).
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }

private:
    bool m_failed = false;
};

// Binds a member control object to the template control `id` the first
// time (the member takes over the window and its messages); fails when the
// dialog has no such control.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// A control's text and a string member.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// A check box's state (0, 1 or 2) and an int member.
void DDX_Check(CDataExchange* exchange, int id, int& value);
