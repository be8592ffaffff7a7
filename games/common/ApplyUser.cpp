/*
 * Keeps the applicant rows in a model and copies them to a list control after each change.
 * DrawList paints from the model instead, so the view's picture doesn't depend on the child window
 * existing or being visible.
 */
#include "ApplyUser.h"

#include "DataExchange.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"
#include "IniFile.h"

namespace {

constexpr COLORREF kRowColour = RGB(255, 234, 0);
constexpr COLORREF kMarkedColour = RGB(255, 0, 0);
constexpr int kRowHeight = 19;
constexpr int kMoneyOffset = 120;
// No colour: the rows stand on what is under them.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

}

CApplyUser::CApplyUser(CWnd* parent, int kindId, int visibleRows)
    : CDialog(IDD_APPLY_USER, parent), m_rows(visibleRows), m_kindId(kindId)
{
    RegisterGameCommonTemplates();
}

// The window goes while m_ApplyList and the other members still exist; they are destroyed after
// this body.
CApplyUser::~CApplyUser()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CApplyUser::Create(CWnd* parent)
{
    return CDialog::Create(IDD_APPLY_USER, parent);
}

void CApplyUser::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_APPLY_LIST, m_ApplyList);
}

BOOL CApplyUser::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_ApplyList, so it has to come before the
    // colours and columns are set.
    CDialog::OnInitDialog();
    m_ApplyList.SetTextBkColor(kNoColour);
    m_ApplyList.SetTextColor(RGB(232, 245, 3));
    CString path;
    path.Format(u"%s\\images\\skin.ini", CINIFile::GetAppPath().GetString());
    CINIFile skin(path, 256);
    m_moneyTitle = skin.GetKeyVal(u"CONFIG", u"MONEY_NAME", u"余额");
    m_ApplyList.InsertColumn(0, GetGameText(m_kindId, u"申请玩家", u"申请玩家"), LVCFMT_LEFT, 150);
    m_ApplyList.InsertColumn(1, m_moneyTitle, LVCFMT_LEFT, 100);
    m_ApplyList.InsertColumn(2, u"", LVCFMT_LEFT, 1);
    // FALSE tells Windows not to set the keyboard focus for this dialog.
    return FALSE;
}

void CApplyUser::OnSize(UINT type, int width, int height)
{
    CDialog::OnSize(type, width, height);
    // A size message can arrive while the dialog is being created, before the list control is
    // attached.
    if (m_ApplyList.m_hWnd)
        m_ApplyList.MoveWindow(0, 0, width, height);
}

// Rebuilds the whole control, so its item indexes match those of m_rows whichever row was added or
// removed. Without a control it does nothing, and the model still holds the change.
void CApplyUser::MirrorRows()
{
    if (!m_ApplyList.m_hWnd)
        return;
    m_ApplyList.DeleteAllItems();
    for (int i = 0; i < m_rows.Count(); ++i) {
        const ApplicantList::Row& row = m_rows.At(i);
        m_ApplyList.InsertItem(i, row.name);
        m_ApplyList.SetItemText(i, 1, row.money);
        m_ApplyList.SetItemText(i, 2, row.mark);
    }
}

void CApplyUser::AddApplicant(const tagApplicantRow& row)
{
    m_rows.Add(row);
    MirrorRows();
}

void CApplyUser::RemoveApplicant(const CString& name)
{
    m_rows.Remove(name);
    MirrorRows();
}

void CApplyUser::UpdateApplicant(const tagApplicantRow& row)
{
    m_rows.Update(row);
    MirrorRows();
}

void CApplyUser::ClearApplicants()
{
    m_rows.Clear();
    MirrorRows();
}

void CApplyUser::DrawList(CDC* dc, int x, int y) const
{
    const COLORREF before = dc->SetTextColor(kRowColour);
    int rowY = y;
    // The first visible row lands at y whatever the scroll position, the third at y + 38.
    for (int i = m_rows.FirstRow(); i < m_rows.DrawEnd(); ++i, rowY += kRowHeight) {
        const ApplicantList::Row& row = m_rows.At(i);
        if (row.mark == u"1")
            dc->SetTextColor(kMarkedColour);
        dc->TextOut(x, rowY, row.name);
        dc->TextOut(x + kMoneyOffset, rowY, row.money);
        // Put back after each row so that a marked row's red doesn't carry over to the next.
        dc->SetTextColor(kRowColour);
    }
    dc->SetTextColor(before);
}
