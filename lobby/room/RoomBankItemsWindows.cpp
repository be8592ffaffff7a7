#include "RoomBankItemsWindows.h"

#include "ClientText.h"
#include "Global.h"
#include "Messagedlg.h"
#include "WindowStyles.h"

#include "BankDlg.h"
#include "BankerResult.h"
#include "RoomSession.h"
#include "UserItem.h"

RoomBankItemsWindows::RoomBankItemsWindows(CWnd& room, RoomSession& session) : m_room(room), m_session(session)
{
}

namespace {

constexpr UINT kBankButtonId = 1058;

} // namespace

RoomBankItemsWindows::~RoomBankItemsWindows()
{
    m_session.SetBankItemsView(nullptr);
}

void RoomBankItemsWindows::CreateWindows()
{
    CRect place(0, 0, 88, 24);
    m_bankButton.Create(u"银行", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, &m_room, kBankButtonId);
    m_bankButton.SetButtonImage(CGlobal::instance().GetGameSkinPath(u"Hall") + u"hallbank.png", false);
}

int RoomBankItemsWindows::Layout(const CRect& itemArea, CPoint bankButton)
{
    (void)itemArea;
    if (m_bankButton.GetSafeHwnd())
        m_bankButton.SetWindowPos(static_cast<HWND>(nullptr), bankButton.x, bankButton.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return 0;
}

bool RoomBankItemsWindows::OnRoomCommand(UINT id)
{
    switch (id) {
    case kBankButtonId:
        ToggleBankDialog();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- bank

void RoomBankItemsWindows::ToggleBankDialog()
{
    if (!m_bank) {
        auto bank = std::make_unique<CBankDlg>();
        if (!bank->CreateBank(&m_room))
            return;
        m_bank = std::move(bank);
    }
    IUserItem* own = m_session.GetOwnUser();
    if (own == nullptr)
        return;
    if (m_bank->IsWindowVisible()) {
        m_bank->ShowWindow(SW_HIDE);
        return;
    }
    m_bank->CenterWindow();
    m_bank->ShowWindow(SW_SHOW);
    m_bank->BringWindowToTop();
    m_bank->SetBankInfo(own->GetRecord()->score.lGameCoins, own->GetRecord()->lBankAmount);
}

void RoomBankItemsWindows::SendBankRequest()
{
    if (!m_bank) {
        ShowMessageBox(GetClientText(u"STR48", u"操作失败！"), CGlobal::instance().GetMessageCaption());
        return;
    }
    BankDialogValues values;
    values.password = m_bank->m_strBankPassword.str();
    values.newPassword = m_bank->m_strNewPassword.str();
    values.operation = static_cast<DWORD>(m_bank->m_nOperation);
    values.amount = m_bank->m_lAmount;
    values.receiverId = m_bank->m_dwReceiverID;
    m_session.SendBankRequest(values);
}

int RoomBankItemsWindows::ShowBankMessage(const std::u16string& text, const std::u16string& caption)
{
    return ShowMessageBox(CString(text), CString(caption));
}

void RoomBankItemsWindows::SetBankInfo(LONGLONG gameCoins, LONGLONG bankAmount)
{
    if (m_bank)
        m_bank->SetBankInfo(gameCoins, bankAmount);
}

void RoomBankItemsWindows::InsertBankRecord(const std::u16string& giver, const std::u16string& receiver,
                                            const std::u16string& amount, const std::u16string& time)
{
    if (m_bank)
        m_bank->InsertRecordItem(CString(giver), CString(receiver), CString(amount), CString(time));
}

void RoomBankItemsWindows::ShowTransferReceipt(const TransferReceipt& receipt)
{
    if (!m_receipt) {
        auto made = std::make_unique<CBankerResult>();
        if (!made->CreateReceipt(&m_room))
            return;
        m_receipt = std::move(made);
    }
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_NUMBER), CString(receipt.receiptNumber));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_SENDER), CString(receipt.sender));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_RECEIVER), CString(receipt.receiver));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_AMOUNT), CString(receipt.amount));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_DATE), CString(receipt.note));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_RECEIVER_ID), CString(receipt.transferNumber));
    m_receipt->ShowWindow(SW_SHOW);
    m_receipt->BringWindowToTop();
}

// ---------------------------------------------------------------- items

void RoomBankItemsWindows::PlaceItemBag()
{
}

void RoomBankItemsWindows::CreateItemBag()
{
}

void RoomBankItemsWindows::ShowItemPage()
{
}

void RoomBankItemsWindows::RepaintRoom()
{
    if (m_room.GetSafeHwnd())
        m_room.Invalidate(FALSE);
}
