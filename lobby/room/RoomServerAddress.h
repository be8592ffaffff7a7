// The address a room connects to. A server record's private (inner)
// address is replaced from the common services' server host, either read
// as a dotted address or, when the host is resolved by name, looked up; an
// address of 0 is then looked up under SMART_DNS_NAME when that is set.
// Addresses are IPv4 values with the first octet in the low byte.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "WinTypes.h"

struct RoomAddressRules {
    std::function<bool(DWORD address)> isInner;
    std::u16string serverHost;
    bool resolveByName = false;
    std::u16string smartDnsName;
    // The first address of a name, or nothing when it cannot be resolved.
    std::function<std::optional<DWORD>(const std::u16string& name)> resolve;
};

// inet_addr's answer for a text: the dotted address, or 0xFFFFFFFF when the
// text is none.
DWORD DottedAddressValue(const std::u16string& text);
bool IsDottedAddress(const std::u16string& text);

DWORD ResolveRoomAddress(DWORD address, const RoomAddressRules& rules);
