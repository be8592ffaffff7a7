/*
 * Shows a transfer receipt as a skinned pop-up. The constructor registers the layout once per
 * process, so the template exists before CreateReceipt asks for it by id. OnInitDialog then loads
 * the picture, fits the window to it and centres it. Painting is split between OnPaint, which
 * draws the picture, and OnCtlColor, which lets it show behind the labels.
 */
#include "BankerResult.h"

#include <mutex>

#include "CDC.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "Global.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace {

// Colour key for OnPaint: picture pixels of exactly this colour are left undrawn.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

CString ReceiptPicture(const char16_t* name)
{
    return CGlobal::instance().GetUserPath(u"Images/Hall/banker/") + name;
}

// Positions are in dialog units. Each row is a caption with the shared id 0xFFFF and an empty
// value label with its own id, through which its text can be set. Six rows 15 apart start at y =
// 30, so the last spans 105 to 115 and clears the button at 124.
DialogTemplate receiptLayout()
{
    constexpr DWORD label = WS_VISIBLE | SS_LEFT;
    std::vector<DialogItemTemplate> items;
    const struct {
        const char16_t* text;
        UINT id;
    } rows[] = {
        {u"服务编号:", IDC_RECEIPT_NUMBER},   {u"操作用户:", IDC_RECEIPT_SENDER},
        {u"接收用户:", IDC_RECEIPT_RECEIVER}, {u"转账额度:", IDC_RECEIPT_AMOUNT},
        {u"备注:", IDC_RECEIPT_NOTE},         {u"转账编号:", IDC_RECEIPT_TRANSFER_NUMBER},
    };
    int y = 30;
    for (const auto& row : rows) {
        items.push_back({u"Static", 0xFFFF, row.text, label, 0, {20, y, 74, y + 10}});
        items.push_back({u"Static", row.id, u"", label, 0, {76, y, 190, y + 10}});
        y += 15;
    }
    items.push_back({u"Button", IDOK, u"确定", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, {80, 124, 130, 140}});
    return DialogTemplate{.style = WS_POPUP | DS_SETFONT,
                          .width = 210,
                          .height = 150,
                          .caption = u"",
                          .faceName = u"宋体",
                          .pointSize = 9,
                          .items = std::move(items)};
}

} // namespace

CBankerResult::CBankerResult()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(kBankReceiptTemplate, receiptLayout());
    });
}

CBankerResult::~CBankerResult()
{
    // The window goes while the button and picture members still exist, since members are
    // destroyed only after this body.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CBankerResult::CreateReceipt(CWnd* parent)
{
    return Create(kBankReceiptTemplate, parent);
}

BOOL CBankerResult::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_background.SetLoadInfo(ReceiptPicture(u"result.png"), true);
    // Without a picture the template's size stays. The resize comes before CenterWindow, which
    // centres by the current size.
    if (!m_background.IsNull())
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, m_background.GetWidth(), m_background.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
    m_ok.SubclassDlgItem(IDOK, this);
    m_ok.SetButtonImage(ReceiptPicture(u"btBankerresult.png"), false);
    CenterWindow();
    return TRUE;
}

void CBankerResult::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_background.TransparentBlt(&dc, 0, 0, client.Width(), client.Height(), kMagenta);
}

HBRUSH CBankerResult::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // A hollow brush and transparent text keep the controls from covering the picture. It is a
    // stock object, so nobody has to delete it.
    if (kind == CTLCOLOR_STATIC || kind == CTLCOLOR_DLG) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(dc, control, kind);
}
