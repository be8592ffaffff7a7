/*
 * Sets up a skinned dialog whose single list covers the client area and gets its colours and
 * columns at initialisation; it adds no rows itself.
 */
#include "GameRecord.h"

#include "DataExchange.h"
#include "GameCommonTemplates.h"

namespace {

struct Column {
    const WCHAR* title;
    int width;
};
constexpr Column kColumns[] = {
    {u"局数", 50},     {u"赢家", 50},     {u"本局成绩", 70}, {u"本局下注", 70}, {u"买闲总注", 80},
    {u"买平总注", 80}, {u"买庄总注", 80}, {u"闲家牌点", 70}, {u"庄家牌点", 70},
};

}

CGameRecord::CGameRecord(CWnd* parent) : CSkinDialogEx(IDD_APPLY_USER, parent)
{
    RegisterGameCommonTemplates();
}

CGameRecord::~CGameRecord()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CGameRecord::Create(CWnd* parent)
{
    return CDialog::Create(IDD_APPLY_USER, parent);
}

void CGameRecord::DoDataExchange(CDataExchange* exchange)
{
    CSkinDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_APPLY_LIST, m_RecordList);
}

BOOL CGameRecord::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    m_RecordList.SetTextColor(RGB(52, 87, 130));
    m_RecordList.SetBkColor(RGB(255, 255, 255));
    m_RecordList.SetTextBkColor(RGB(255, 255, 255));
    int index = 0;
    // Columns take their position from the table's order, 0 to 8, so reordering kColumns moves
    // them on screen and shifts the subitem index that row texts need.
    for (const Column& column : kColumns)
        m_RecordList.InsertColumn(index++, column.title, LVCFMT_LEFT, column.width);
    return FALSE;
}

void CGameRecord::OnSize(UINT type, int width, int height)
{
    CSkinDialogEx::OnSize(type, width, height);
    // A size message can arrive before DDX_Control has attached the list.
    if (m_RecordList.m_hWnd)
        m_RecordList.MoveWindow(0, 0, width, height);
}
