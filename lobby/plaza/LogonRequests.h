// The three requests the lobby sends to a logon server (main command 1),
// built from plain values into their exact bytes. Only the fixed record is
// sent; no extension items follow a request. Every byte that carries no
// field is zero, and a text longer than its field is cut to the field's
// width minus one character.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "WinTypes.h"

constexpr size_t kLogonByAccountSize = 456;
constexpr size_t kLogonByUserIdSize = 332;
constexpr size_t kRegisterRequestSize = 652;

// Texts are UTF-16; the machine serial is the global units' 8-bit serial
// already widened with the system code page, the password digest the 32
// hex digits of the password's MD5.
struct LogonByAccountValues {
    DWORD plazaVersion = 0; // main version << 16 | sub version
    std::u16string_view account;
    std::u16string_view passwordDigest;
    std::u16string_view password; // the text as typed; the server expects it beside the digest
    std::u16string_view machineSerial;
};

struct LogonByUserIdValues {
    DWORD plazaVersion = 0;
    DWORD gameId = 0;
    std::u16string_view passwordDigest;
    std::u16string_view machineSerial;
};

struct RegisterValues {
    DWORD plazaVersion = 0;
    WORD genderIndex = 0; // index of the gender choice: 0 male, 1 female
    std::u16string_view account;
    std::u16string_view nickname;
    std::u16string_view passwordDigest;
    std::u16string_view machineSerial;
    std::u16string_view companyCode; // COMPANY_CODE of the lobby's INI file
    std::u16string_view mobilePhone;
};

// Main 1 sub 1.
std::array<BYTE, kLogonByAccountSize> BuildLogonByAccount(const LogonByAccountValues& values);
// Main 1 sub 2.
std::array<BYTE, kLogonByUserIdSize> BuildLogonByUserId(const LogonByUserIdValues& values);
// Main 1 sub 3.
std::array<BYTE, kRegisterRequestSize> BuildRegisterRequest(const RegisterValues& values);
