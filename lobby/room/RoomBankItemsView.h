// IRoomBankItemsView: the room's bank dialog, transfer receipt and item
// bag window as the room's connection logic sees them. The room window
// implements it once those windows exist; until it is set, the room has no
// bank dialog (a bank request fails with the room's notice and record lists
// are dropped) and no bag window to redraw.
#pragma once

#include <string>

#include "WinTypes.h"

// The texts of the transfer receipt's six fields, in the order of the
// dialog's controls.
struct TransferReceipt {
    std::u16string receiptNumber;
    std::u16string sender;
    std::u16string receiver;
    std::u16string amount;
    std::u16string note;
    std::u16string transferNumber;
};

class IRoomBankItemsView {
public:
    virtual ~IRoomBankItemsView() = default;

    // The lobby's message box with a caption; returns 1 (OK) or 2.
    virtual int ShowBankMessage(const std::u16string& text, const std::u16string& caption) = 0;
    // The bank dialog's two balances.
    virtual void SetBankInfo(LONGLONG gameCoins, LONGLONG bankAmount) = 0;
    // One row at the end of the bank dialog's record list.
    virtual void InsertBankRecord(const std::u16string& giver, const std::u16string& receiver,
                                  const std::u16string& amount, const std::u16string& time) = 0;
    // Shows the transfer receipt (made on first use) with these texts.
    virtual void ShowTransferReceipt(const TransferReceipt& receipt) = 0;
    // A transfer the player did not confirm (cancelled, or its question's
    // count-down ran out): the bank dialog's transfer form gets back the
    // receiver and the amount its check had emptied.
    virtual void RestoreTransferForm(DWORD receiverId, LONGLONG amount) = 0;

    // After the item kinds arrived: the bag window is placed beside the
    // splitter and shown.
    virtual void PlaceItemBag() = 0;
    // After the gift kinds arrived: the bag window exists from then on.
    virtual void CreateItemBag() = 0;
    // The bag window redraws its slots from the room's tables.
    virtual void ShowItemPage() = 0;
    // The room window is repainted (the queue length, the server's request).
    virtual void RepaintRoom() = 0;
};
