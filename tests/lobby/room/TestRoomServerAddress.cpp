// The room's address rules, one table of cases with a resolver that knows
// two names.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "RoomServerAddress.h"

namespace {

// Addresses are in network byte order, so the first octet is the lowest byte: C0 A8 00 01 in
// memory reads as 0x0100A8C0.
constexpr DWORD kInner = 0x0100A8C0;  // 192.168.0.1
constexpr DWORD kOuter = 0x04030201;  // 1.2.3.4
constexpr DWORD kHostByName = 0x0B0A0908;
constexpr DWORD kSmart = 0x0D0C0B0A;

struct AddressCase {
    const char* name;
    DWORD address;
    std::u16string host;
    bool byName;
    std::u16string smart;
    DWORD expected;
};

class RoomAddress : public ::testing::TestWithParam<AddressCase> {};

} // namespace

TEST_P(RoomAddress, FollowsTheReplacementRules)
{
    const AddressCase& c = GetParam();
    RoomAddressRules rules;
    // The low 16 bits hold the first two octets, so this matches 192.168.x.x and leaves kOuter
    // out.
    rules.isInner = [](DWORD address) { return (address & 0xFFFF) == 0xA8C0; };
    rules.serverHost = c.host;
    rules.resolveByName = c.byName;
    rules.smartDnsName = c.smart;
    rules.resolve = [](const std::u16string& name) -> std::optional<DWORD> {
        if (name == u"hall.example")
            return kHostByName;
        if (name == u"smart.example")
            return kSmart;
        return std::nullopt;
    };
    EXPECT_EQ(ResolveRoomAddress(c.address, rules), c.expected);
}

// An inner address is replaced from the host and a zero one from the smart name. A failed lookup
// keeps the inner address, while an unparsed name without lookup yields 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Rules, RoomAddress,
    ::testing::Values(
        AddressCase {"OuterStays", kOuter, u"5.6.7.8", false, u"", kOuter},
        AddressCase {"InnerTakesTheDottedHost", kInner, u"5.6.7.8", false, u"", 0x08070605},
        // Whatever inet_addr gives, as the room always did.
        AddressCase {"InnerWithANameNotLookedUpGivesNone", kInner, u"hall.example", false, u"", 0xFFFFFFFF},
        AddressCase {"InnerLooksTheHostUp", kInner, u"hall.example", true, u"", kHostByName},
        AddressCase {"InnerKeepsItsAddressWhenTheLookupFails", kInner, u"nowhere.example", true, u"", kInner},
        AddressCase {"InnerKeepsItsAddressForADottedHostByName", kInner, u"5.6.7.8", true, u"", kInner},
        AddressCase {"ZeroLooksTheSmartNameUp", 0, u"", false, u"smart.example", kSmart},
        AddressCase {"ZeroWithoutSmartNameStaysZero", 0, u"", false, u"", 0}),
    [](const auto& info) { return std::string(info.param.name); });
