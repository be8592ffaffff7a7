// CDlgOption: the lobby's modal options dialog (template 120, a skinned
// dialog). A page bar (CButtonBar, child 10) on the left switches between
// the pages on the right: the system page (template 122: how the logon
// dialog remembers accounts, the boss key) and, with a room open, either
// the table-rule page (template 121: the limits on the other players at a
// table, the two refusals and the table password) or, in the short form,
// the table-password page (template 322). The pages copy the option
// store's values when the dialog opens; OK writes them back after every
// page took its input, and registers the boss key again.
#pragma once

#include <string>
#include <vector>

#include "CDialog.h"
#include "CSkinDialogEx.h"
#include "CWnd.h"
#include "WinTypes.h"

class CGameOption;
class CServerOption;

constexpr UINT IDD_OPTION = 120;
constexpr UINT IDD_OPTION_TABLE_RULE = 121;
constexpr UINT IDD_OPTION_SYSTEM = 122;
constexpr UINT IDD_OPTION_TABLE_PASSWORD = 322;
constexpr UINT IDC_OPTION_BAR = 10;

// The values a table page edits.
struct TableRuleOptions {
    bool passwordOn = false;
    std::u16string password;
    bool limitWin = false;
    bool limitFlee = false;
    bool limitDelay = false;
    bool limitScore = false;
    bool refuseUnwelcome = false;
    bool refuseSameAddress = false;
    WORD winRate = 0;
    WORD fleeRate = 0;
    WORD delay = 0;
    LONGLONG upperScore = 0;
    LONGLONG lowerScore = 0;
};

// A page of the dialog: a child dialog that keeps its own copy of its values.
class CDlgOptionItem : public CDialog {
public:
    explicit CDlgOptionItem(UINT templateId);
    UINT TemplateId() const { return m_templateId; }
    // Copies the controls into the values; false, with a message, when the
    // input is refused. A page whose window was never made takes nothing.
    virtual bool SaveOptions() = 0;
    virtual CString GetPageTitle() const = 0;
    virtual CString GetButtonTitle() const = 0;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    bool checked(UINT id) const;
    void check(UINT id, bool on);
    CString text(UINT id) const;
    void setText(UINT id, const CString& text);
    void refuse(const CString& message, UINT focus);

private:
    UINT m_templateId;
};

class CDlgOptionSystem final : public CDlgOptionItem {
public:
    CDlgOptionSystem();
    bool SaveOptions() override;
    CString GetPageTitle() const override;
    CString GetButtonTitle() const override;

    int m_accountRule = 0;
    WORD m_bossKey = 0;

protected:
    BOOL OnInitDialog() override;
};

class CDlgOptionTableRule final : public CDlgOptionItem {
public:
    // The full page (template 121) or the password-only page (322).
    explicit CDlgOptionTableRule(bool passwordOnly);
    bool SaveOptions() override;
    CString GetPageTitle() const override;
    CString GetButtonTitle() const override;

    TableRuleOptions m_values;

protected:
    BOOL OnInitDialog() override;

private:
    bool m_passwordOnly;
};

class CButtonBar final : public CWnd {
public:
    bool AddPage(CDlgOptionItem* page);
    void SetPageRect(const CRect& rect, CWnd* owner);
    bool ActivatePage(CDlgOptionItem* page);
    int HitTestItem(CPoint point) const;
    CDlgOptionItem* ActivePage() const;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    int m_hotItem = -1;
    int m_activeItem = -1;
    std::vector<CDlgOptionItem*> m_pages;
    CWnd* m_owner = nullptr;
    CRect m_pageRect;
};

class CDlgOption final : public CSkinDialogEx {
public:
    // Either record is null without an open room.
    CDlgOption(CGameOption* gameOption, CServerOption* serverOption);

    // The short form, with the table-password page instead of the table rules.
    bool m_bPasswordOnly = false;

    CButtonBar& Bar() { return m_bar; }
    CDlgOptionSystem& SystemPage() { return m_systemPage; }
    CDlgOptionTableRule& TablePage() { return m_bPasswordOnly ? m_passwordPage : m_tableRulePage; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CGameOption* m_gameOption;
    CServerOption* m_serverOption;
    CButtonBar m_bar;
    CDlgOptionSystem m_systemPage;
    CDlgOptionTableRule m_tableRulePage {false};
    CDlgOptionTableRule m_passwordPage {true};
};
