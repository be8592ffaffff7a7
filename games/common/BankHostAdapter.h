// CBankHostAdapter: the in-game bank as a betting game's window holds it,
// written once for every game. It owns the bank dialog (created hidden by
// the game's setup, destroyed with the window), answers the session's
// IGameBankHost part of the game's host interface through it, shows or hides
// it for the view's bank button, and turns a WM_GAME_BANK_ORDER into the
// order the dialog is handing over. Each game gives the sub-command its
// server takes the order as and, where it has one, its own bank dialog.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BankRecords.h"
#include "FrameHostAdapter.h"
#include "GameBankDlg.h"
#include "GameBankHost.h"
#include "UserData.h"

template <class Host, class BankWindow = CGameBankDlg>
class CBankHostAdapter : public CFrameHostAdapter<Host> {
public:
    CBankHostAdapter(CGameFrameView* view, WORD bankOrderSub)
        : CFrameHostAdapter<Host>(view), m_bankOrderSub(bankOrderSub)
    {
    }
    ~CBankHostAdapter() override
    {
        if (m_bankDlg && m_bankDlg->GetSafeHwnd())
            m_bankDlg->DestroyWindow();
    }

    BankWindow* BankDialog() const { return m_bankDlg.get(); }

    void BankSetAmounts(std::int64_t bank, std::int64_t cash, bool setBank) override
    {
        if (m_bankDlg)
            m_bankDlg->SetAmounts(bank, cash, setBank);
    }
    void BankDeliverReply(const BYTE* data, std::size_t size) override
    {
        if (!m_bankDlg)
            return;
        if (const std::optional<BankReply> reply = ParseBankReply(data, size))
            m_bankDlg->OnBankResult(*reply);
    }
    void BankAllowRequest() override
    {
        if (m_bankDlg)
            m_bankDlg->m_allowRequest = 1;
    }
    void SendBankOrder(DWORD userId, const std::u16string& password, bool deposit, std::int64_t amount) override
    {
        tagBankInput input;
        std::memset(&input, 0, sizeof(input));
        const std::size_t length = std::min<std::size_t>(password.size(), std::size(input.szPassword) - 1);
        std::copy_n(password.data(), length, input.szPassword);
        input.lAmount = amount;
        input.cbWithdraw = deposit ? 0 : 1;
        const std::vector<BYTE> order = BuildBankOrder(userId, input);
        CGameFrameDlg::SendData(m_bankOrderSub, order.data(), WORD(order.size()));
    }

protected:
    // The bank dialog, made hidden once; a later call keeps the first.
    void CreateBank(std::unique_ptr<BankWindow> dialog)
    {
        if (m_bankDlg)
            return;
        m_bankDlg = std::move(dialog);
        m_bankDlg->Create(this);
    }

    // The view's bank button: a hidden bank shows with the player's balances
    // of now; a shown one hides.
    void ToggleBank()
    {
        if (!m_bankDlg || !m_bankDlg->GetSafeHwnd())
            return;
        const bool show = !m_bankDlg->IsWindowVisible();
        if (show)
            if (const tagUserData* me = CGameFrameDlg::GetUserData(CGameFrameDlg::GetMeChairID()))
                m_bankDlg->SetAmounts(me->lBankAmount, me->score.lGameCoins, false);
        m_bankDlg->ShowBank(this, show);
    }

    // The order a WM_GAME_BANK_ORDER hands over, given to `take`: none for a
    // wParam of 0, the typed order for the address the bank dialog is
    // sending. Any other value is no address here: the message is dropped
    // unread and false returned.
    template <class Take>
    bool TakeBankOrder(WPARAM wParam, Take&& take)
    {
        if (wParam == 0) {
            take(nullptr);
            return true;
        }
        const tagBankInput* input = m_bankDlg ? m_bankDlg->TakeOrder(wParam) : nullptr;
        if (!input)
            return false;
        BankInput order;
        order.password.assign(input->szPassword, std::char_traits<WCHAR>::length(input->szPassword));
        order.amount = input->lAmount;
        order.withdraw = input->cbWithdraw != 0;
        take(&order);
        return true;
    }

private:
    WORD m_bankOrderSub;
    std::unique_ptr<BankWindow> m_bankDlg;
};
