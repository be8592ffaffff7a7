/*
 * Turns a server record's address into the one to connect to, using only the rules and callbacks
 * it is given.
 */
#include "RoomServerAddress.h"

#include <arpa/inet.h>

#include "TextCodec.h"

DWORD DottedAddressValue(const std::u16string& text)
{
    const std::string narrow = WideToAnsi(text);
    in_addr value {};
    if (inet_pton(AF_INET, narrow.c_str(), &value) != 1)
        return 0xFFFFFFFF;
    return value.s_addr;
}

bool IsDottedAddress(const std::u16string& text)
{
    const std::string narrow = WideToAnsi(text);
    in_addr value {};
    return inet_pton(AF_INET, narrow.c_str(), &value) == 1;
}

DWORD ResolveRoomAddress(DWORD address, const RoomAddressRules& rules)
{
    if (rules.isInner && rules.isInner(address)) {
        if (!rules.resolveByName) {
            address = DottedAddressValue(rules.serverHost);
        } else if (!IsDottedAddress(rules.serverHost) && rules.resolve) {
            // A failed lookup keeps the inner address.
            if (const auto found = rules.resolve(rules.serverHost))
                address = *found;
        }
    }
    // Runs after the inner replacement, so a 0 from there is looked up too.
    if (!rules.smartDnsName.empty() && address == 0 && rules.resolve) {
        if (const auto found = rules.resolve(rules.smartDnsName))
            address = *found;
    }
    return address;
}
