/*
 * Builds the registration form's template in memory, shows it in a window cut to its background
 * picture, and checks the input before the dialog may close with IDOK. The constructor registers
 * the template, which has to be there before the window is made; OnInitDialog then fills in texts,
 * shape, digit icons and the gender box. DrawCode sets the digits and the code text together, so
 * that what OnPaint shows and what OnOK compares are the same code. OnOK stops at the first
 * refusal and leaves the form open.
 */
#include "DlgRegister.h"

#include <mutex>

#include <QImage>

#include "CDC.h"
#include "CrtNumbers.h"
#include "CrtRandom.h"
#include "DialogTemplate.h"
#include "GdiObjects.h"
#include "Global.h"
#include "PictureLoader.h"
#include "ProgramResources.h"
#include "WindowRegions.h"
#include "WindowStyles.h"

#include "ClientText.h"
#include "DialogRegion.h"
#include "Messagedlg.h"

namespace {

constexpr COLORREF kRegionKey = RGB(255, 0, 255);
// 0xF010 | 2 gives 0xF012, the system command that starts a move as if the title bar had been
// pressed; the window has no title bar of its own.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);
constexpr UINT kNicknameLabel = 1133;

// The template's font maps 2 dialog units to 3 pixels; the layout below is
// written in pixels of the 420 x 400 background (title band to y 44, field
// panel (16, 62)-(404, 336), button row from y 348).
RECT Px(int left, int top, int right, int bottom)
{
    // Each edge is converted by itself and rounded down, so neighbours that share a pixel edge
    // still meet: the right edge 237 of the first digit and the left edge 237 of the second both
    // become 158.
    return RECT{left * 2 / 3, top * 2 / 3, right * 2 / 3, bottom * 2 / 3};
}

// 420 x 400 pixels become 280 x 267 units, the height rounded up. The items' order is also the tab
// order, so the input fields come first. Most texts stay empty here because OnInitDialog sets
// them.
DialogTemplate RegistrationLayout()
{
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    const DWORD label = shown | SS_RIGHT | SS_CENTERIMAGE;
    const DWORD edit = shown | WS_TABSTOP | ES_AUTOHSCROLL;
    const DWORD icon = shown | SS_ICON;
    const int labelLeft = 36, labelRight = 118, fieldLeft = 124, fieldRight = 300;
    // Rows start 34 pixels apart: row 0 at 78, row 6 at 282. In row 6 the 24-pixel edit is moved
    // down by 4 to sit about midway beside the 33-pixel digits.
    auto row = [](int index) { return 78 + index * 34; };
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 280,
        .height = 267,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Edit", kRegisterAccountEdit, u"", edit, 0, Px(fieldLeft, row(0), fieldRight, row(0) + 24)},
            {u"Edit", kRegisterNicknameEdit, u"", edit, 0, Px(fieldLeft, row(1), fieldRight, row(1) + 24)},
            {u"Edit", kRegisterPasswordEdit, u"", edit | ES_PASSWORD, 0, Px(fieldLeft, row(2), fieldRight, row(2) + 24)},
            {u"Edit", kRegisterConfirmEdit, u"", edit | ES_PASSWORD, 0, Px(fieldLeft, row(3), fieldRight, row(3) + 24)},
            {u"ComboBox", kRegisterGenderBox, u"", shown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
             Px(fieldLeft, row(4), 210, row(4) + 24)},
            {u"Edit", kRegisterPhoneEdit, u"", edit, 0, Px(fieldLeft, row(5), fieldRight, row(5) + 24)},
            {u"Edit", kRegisterCodeEdit, u"", edit, 0, Px(fieldLeft, row(6) + 4, 198, row(6) + 28)},
            {u"Static", kRegisterCodeDigitIds[0], u"", icon, 0, Px(204, row(6), 237, row(6) + 33)},
            {u"Static", kRegisterCodeDigitIds[1], u"", icon, 0, Px(237, row(6), 270, row(6) + 33)},
            {u"Static", kRegisterCodeDigitIds[2], u"", icon, 0, Px(270, row(6), 303, row(6) + 33)},
            {u"Static", kRegisterCodeDigitIds[3], u"", icon, 0, Px(303, row(6), 336, row(6) + 33)},
            {u"Static", kRegisterNewCodeLink, u"", shown | SS_NOTIFY | SS_CENTERIMAGE, 0,
             Px(340, row(6) + 4, 400, row(6) + 28)},
            {u"Static", 1095, u"", label, 0, Px(labelLeft, row(0), labelRight, row(0) + 24)},
            {u"Static", kNicknameLabel, u"用户昵称：", label, 0, Px(labelLeft, row(1), labelRight, row(1) + 24)},
            {u"Static", 1129, u"", label, 0, Px(labelLeft, row(2), labelRight, row(2) + 24)},
            {u"Static", 1130, u"", label, 0, Px(labelLeft, row(3), labelRight, row(3) + 24)},
            {u"Static", 1128, u"", label, 0, Px(labelLeft, row(4), labelRight, row(4) + 24)},
            {u"Static", 1131, u"", label, 0, Px(labelLeft, row(5), labelRight, row(5) + 24)},
            {u"Static", 1121, u"", label, 0, Px(labelLeft, row(6) + 4, labelRight, row(6) + 28)},
            {u"Static", 1132, u"", shown | SS_CENTERIMAGE, 0, Px(306, row(0), 400, row(0) + 24)},
            {u"Static", 1019, u"", shown | SS_CENTERIMAGE, 0, Px(36, 312, 120, 332)},
            {u"Static", 1021, u"", shown | SS_CENTERIMAGE, 0, Px(330, 312, 400, 332)},
            {u"Button", IDOK, u"", shown | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, Px(111, 356, 201, 386)},
            {u"Button", IDCANCEL, u"", shown | WS_TABSTOP, 0, Px(219, 356, 309, 386)},
        }};
}

CString HallPicture(const WCHAR* name)
{
    // Nothing is put between the two parts, so the skin path has to end with its own separator.
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

// The picture's pixels premultiplied, as an alpha copy takes them.
HBITMAP PremultipliedBitmap(const QImage& picture)
{
    QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only the format label changes, not the bytes: half-transparent white stays stored as
    // 128,128,128,128. Without this, a later conversion to plain ARGB32 would divide the alpha out
    // again.
    premultiplied.reinterpretAsFormat(QImage::Format_ARGB32);
    return CreateBitmapFromPicture(premultiplied);
}

}

void RegisterRegistrationTemplate()
{
    static std::once_flag registered;
    // The constructor calls this for each dialog; only the first call adds the template.
    std::call_once(registered, [] { RegisterDialogTemplate(kRegisterTemplate, RegistrationLayout()); });
}

CDlgRegister::CDlgRegister(CWnd* parent) : CDialog(kRegisterTemplate, parent), m_messageBox(ShowMessageBox)
{
    RegisterRegistrationTemplate();
}

CDlgRegister::~CDlgRegister() = default;

const MessageMap* CDlgRegister::GetMessageMap() const
{
    // Built on the first call and chained to the base's map. The link's static carries SS_NOTIFY
    // in the template; without that style it would send no STN_CLICKED.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::Control(STN_CLICKED, kRegisterNewCodeLink, &CDlgRegister::OnNewCode),
    });
    return &map;
}

BOOL CDlgRegister::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetWindowText(GetClientText(u"STR17", u"新人注册"));
    // The nickname label is not listed, since the template already gives its text.
    const struct {
        UINT id;
        const WCHAR* key;
        const WCHAR* text;
    } labels[] = {
        {1095, u"STR215", u"登陆账号："}, {1129, u"STR216", u"登陆密码："},    {1130, u"STR217", u"确认密码："},
        {1121, u"STR218", u"验证码："},   {1128, u"STR221", u"性别："},        {1131, u"STR225", u"手机号："},
        {1132, u"STR219", u"* (带*为必填)"}, {kRegisterNewCodeLink, u"STR226", u"点击换图"},
        {1019, u"STR220", u"访问官网"},   {1021, u"STR222", u"注册帮助"},
        {IDOK, u"STR223", u"注册"},       {IDCANCEL, u"STR224", u"取消"},
    };
    for (const auto& entry : labels)
        SetDlgItemText(int(entry.id), GetClientText(entry.key, entry.text));
    // Both password fields take the same limit; with a shorter one for the confirmation, a long
    // password could never be matched.
    SendDlgItemMessage(int(kRegisterPasswordEdit), EM_LIMITTEXT, kRegisterPasswordLimit);
    SendDlgItemMessage(int(kRegisterConfirmEdit), EM_LIMITTEXT, kRegisterPasswordLimit);

    if (m_background.LoadImage(HallPicture(u"ai_bgreg.png"))) {
        const QImage picture = LoadPictureFile(HallPicture(u"ai_bgreg.png"));
        // Without a picture or a region the window keeps the template's size and its rectangular
        // shape. Once SetWindowRgn has taken the region the system owns it, so it must not be
        // deleted here.
        if (HRGN region = BuildWindowRegion(picture, kRegionKey, &m_pictureSize)) {
            SetWindowPos(HWND_TOP, 0, 0, m_pictureSize.cx, m_pictureSize.cy, SWP_NOMOVE | SWP_NOZORDER);
            ::SetWindowRgn(m_hWnd, region, TRUE);
        }
    }

    for (size_t digit = 0; digit < m_digitIcons.size(); ++digit)
        m_digitIcons[digit] = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(WORD(kFirstCodeDigitIcon + digit)));
    DrawCode();

    // The order of the entries matters: OnOK stores the selected index as the gender, 0 for the
    // first and 1 for the second.
    m_gender.SubclassDlgItem(kRegisterGenderBox, this);
    m_gender.AddString(GetClientText(u"STR213", u"男"));
    m_gender.AddString(GetClientText(u"STR214", u"女"));
    m_gender.SetCurSel(0);
    // Comes after the resizing above, so that the final size is what gets centred.
    CenterWindow();
    return TRUE;
}

void CDlgRegister::DrawCode()
{
    // Four characters have to be there before SetAt can replace them one by one. Digits 0, 4, 7, 1
    // give "0471"; the code is kept as text, so a leading zero counts.
    m_code = u"0000";
    for (size_t position = 0; position < m_digits.size(); ++position) {
        const int digit = CrtRand() % 10;
        m_digits[position] = digit;
        m_code.SetAt(int(position), WCHAR(u'0' + digit));
        if (CWnd* shown = GetDlgItem(int(kRegisterCodeDigitIds[position])))
            shown->Invalidate();
    }
    // The digits are painted by the dialog itself, not by their statics, so the dialog's own area
    // has to be redrawn too.
    Invalidate();
}

void CDlgRegister::OnNewCode()
{
    DrawCode();
}

void CDlgRegister::Refuse(const WCHAR* key, const WCHAR* builtInText, UINT focusId)
{
    // The box comes first because it takes the focus while it is open; the field gets it
    // afterwards.
    m_messageBox(GetClientText(key, builtInText), CGlobal::instance().GetMessageCaption());
    if (focusId != 0) {
        if (CWnd* field = GetDlgItem(int(focusId)))
            field->SetFocus();
    }
}

// Fields go into m_entry as their checks pass, so after a refusal it may be partly filled; it is
// complete only when EndDialog is reached.
void CDlgRegister::OnOK()
{
    CString account;
    GetDlgItemText(int(kRegisterAccountEdit), account);
    account.Trim();
    if (account.GetLength() < 4 || account.GetLength() > 12)
        return Refuse(u"STR18", u"帐号名字不能为空，且长度在3-12位，请重新输入注册帐号！", kRegisterAccountEdit);
    // Characters the servers' account lookups and the web pages treat as
    // separators or quotes.
    for (const WCHAR refused : {u' ', u'\'', u',', u';', u'/', u'\\'}) {
        // Trim has already removed the outer spaces, so a space found here lies inside the name,
        // as in "ab cd".
        if (account.Find(refused) >= 0)
            return Refuse(u"STR19", u"非法的帐号名字，请重新输入注册帐号！", kRegisterAccountEdit);
    }
    m_entry.account = account.Left(kMaxAccountLength);

    GetDlgItemText(int(kRegisterNicknameEdit), m_entry.nickname);
    if (m_entry.nickname.IsEmpty())
        return Refuse(u"STR21", u"用户昵称不能为空，请重新输入用户昵称！", kRegisterNicknameEdit);
    if (m_entry.nickname == m_entry.account)
        return Refuse(u"STR21", u"用户昵称和账号不能相同，请重新输入！", kRegisterNicknameEdit);

    CString password;
    GetDlgItemText(int(kRegisterPasswordEdit), password);
    if (password.GetLength() < 6)
        return Refuse(u"STR20", u"游戏密码不能为空，且长度必须大于6位，请重新输入游戏密码！", kRegisterPasswordEdit);
    CString confirmation;
    GetDlgItemText(int(kRegisterConfirmEdit), confirmation);
    if (confirmation != password)
        return Refuse(u"STR21", u"游戏密码与确认密码不一致，请重新输入确认密码！", kRegisterConfirmEdit);
    m_entry.password = confirmation;

    CString code;
    GetDlgItemText(int(kRegisterCodeEdit), code);
    // Compared as text, so "471" does not match "0471". After a mismatch the old code is void,
    // while a refusal further down keeps the code and the player need not type it again.
    if (code != m_code) {
        // A wrong code only draws a new one; no box interrupts the player.
        DrawCode();
        SetDlgItemText(int(kRegisterCodeEdit), GetClientText(u"STR282", u"请在此输入验证码"));
        return;
    }

    const int gender = m_gender.GetCurSel();
    // With no selection GetCurSel gives -1, which would turn into 65535 as a WORD; it becomes 0
    // instead.
    m_entry.genderIndex = gender > 0 ? WORD(gender) : WORD(0);

    GetDlgItemText(int(kRegisterPhoneEdit), m_entry.mobilePhone);
    if (m_entry.mobilePhone.IsEmpty())
        return Refuse(u"STR20", u"手机号不能为空，请重新输入手机号！", kRegisterPhoneEdit);
    if (WideToLong(m_entry.mobilePhone.view()) == 0)
        return Refuse(u"STR283", u"手机号必须为数字！", 0);

    EndDialog(IDOK);
}

BOOL CDlgRegister::OnEraseBkgnd(CDC*)
{
    // The painting covers the whole window.
    return TRUE;
}

void CDlgRegister::OnPaint()
{
    CPaintDC dc(this);
    // The background goes first, since the digits are blended onto what is already there.
    m_background.DrawImage(&dc, 0, 0);
    PaintDigits(dc);
}

// The digit statics are transparent; their icons are drawn here, under them.
void CDlgRegister::PaintDigits(CDC& dc)
{
    for (size_t position = 0; position < m_digits.size(); ++position) {
        HICON icon = m_digitIcons[size_t(m_digits[position])];
        CWnd* shown = GetDlgItem(int(kRegisterCodeDigitIds[position]));
        // A digit whose icon did not load or whose static is absent is left out; the others are
        // still drawn.
        if (!icon || !shown)
            continue;
        CRect place;
        shown->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, while the drawing needs the dialog's client
        // coordinates.
        ScreenToClient(&place);
        const QImage picture = icon->pixmap.toImage();
        CBitmap bitmap;
        // The CBitmap takes over the handle and deletes it at the end of each round.
        bitmap.Attach(reinterpret_cast<HGDIOBJ>(PremultipliedBitmap(picture)));
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* previous = memory.SelectObject(&bitmap);
        // Source and target have the same size, so nothing is scaled; the constant alpha 255
        // leaves the blending to each pixel's own alpha.
        dc.AlphaBlend(place.left, place.top, picture.width(), picture.height(), &memory, 0, 0, picture.width(),
                      picture.height(), BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        // A bitmap must not be deleted while it is selected into a device context, so the previous
        // one goes back first.
        memory.SelectObject(previous);
    }
}

HBRUSH CDlgRegister::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (kind == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        // The hollow brush fills nothing, so the background picture and the digits stay visible
        // behind the statics. It is a stock object and needs no deleting.
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

void CDlgRegister::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    // Runs the system's move loop and returns when the drag ends. Statics without SS_NOTIFY let
    // the mouse through, so a press on a label drags the window as well.
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}
