// What a betting game's session asks of the in-game bank: the balances the
// bank dialog shows, the server's answer handed on, the dialog let take the
// next request, and the order sent to the game server. The session reaches
// it through its host, so its bank rules run without a window; the game
// window answers it once for every game with CBankHostAdapter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "WinTypes.h"

// A request from the bank dialog, as the player typed it.
struct BankInput {
    std::u16string password;
    std::int64_t amount = 0;
    bool withdraw = true;
};

class IGameBankHost {
public:
    virtual ~IGameBankHost() = default;

    // The bank dialog; every call does nothing when there is none.
    virtual void BankSetAmounts(std::int64_t bank, std::int64_t cash, bool setBank) = 0;
    virtual void BankDeliverReply(const BYTE* data, std::size_t size) = 0;
    virtual void BankAllowRequest() = 0;
    // The order (tagBankOrder) to the game server.
    virtual void SendBankOrder(DWORD userId, const std::u16string& password, bool deposit, std::int64_t amount) = 0;
};
