// A bank dialog, receipt and bag window that record what the room tells
// them, as lines of text, and answer the room's questions with a set value.
#pragma once

#include <string>
#include <vector>

#include "RoomBankItemsView.h"
#include "RoomSessionRig.h"

// Every override appends one line to the same list, so the order of calls across dialog, receipt
// and bag can be checked as well as their content. Nothing here clears that list.
class RecordingBankItemsView final : public IRoomBankItemsView {
public:
    int ShowBankMessage(const std::u16string& text, const std::u16string& caption) override
    {
        record("box " + utf8(caption) + ": " + utf8(text));
        return answer;
    }
    void SetBankInfo(LONGLONG coins, LONGLONG bank) override
    {
        // Coins come first, then the bank: 560000 and 40000 give "bank info 560000 40000".
        record("bank info " + std::to_string(coins) + " " + std::to_string(bank));
    }
    void InsertBankRecord(const std::u16string& giver, const std::u16string& receiver, const std::u16string& amount,
                          const std::u16string& time) override
    {
        record("row " + utf8(giver) + " " + utf8(receiver) + " " + utf8(amount) + " " + utf8(time));
    }
    void ShowTransferReceipt(const TransferReceipt& r) override
    {
        // Kept out of the event line, which ends with the transfer number instead; a later receipt
        // overwrites it.
        receiptNumber = utf8(r.receiptNumber);
        record("receipt " + utf8(r.sender) + ">" + utf8(r.receiver) + " " + utf8(r.amount) + " [" + utf8(r.note) +
               "] #" + utf8(r.transferNumber));
    }
    void RestoreTransferForm(DWORD receiverId, LONGLONG amount) override
    {
        record("transfer form " + std::to_string(receiverId) + " " + std::to_string(amount));
    }
    void PlaceItemBag() override { record("place bag"); }
    void CreateItemBag() override { record("create bag"); }
    void ShowItemPage() override { record("bag page"); }
    void RepaintRoom() override { record("repaint"); }

    static std::string utf8(const std::u16string& text) { return RecordingRoomView::utf8(text); }
    // Taken by value and moved, so the temporaries the overrides build are not copied into the
    // list.
    void record(std::string line) { events.push_back(std::move(line)); }

    std::vector<std::string> events;
    // Returned for every box whatever its text; 1 is IDOK, so boxes are accepted unless a test
    // sets another value first.
    int answer = 1;
    std::string receiptNumber;
};
