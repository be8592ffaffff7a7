// The XML requests of the phone verification service: the query whether an
// account must confirm itself with a code sent to its phone, and the check
// of four characters of that code. Every value put into a request is
// XML-escaped, so an account name or a typed code can never change the
// document's structure. Requests are sent in the system's 8-bit code page.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "CString.h"
#include "WinTypes.h"

// The four positions of the code's characters the player is asked for.
using PhoneCodePositions = std::array<LONG, 4>;

inline constexpr char kPhoneRequestContentType[] = "application/x-www-form-urlencoded";

// "&", "<", ">", '"' and "'" as their entities.
CString XmlEscape(std::u16string_view text);

// <?xml version="1.0"?><request action="cgetphone"><properties name="userid">…</properties></request>
CString BuildPhoneQuery(std::u16string_view account);

// Action "cphoneexist" with userid, one, two, three, four (the positions in
// decimal) and code, in that order.
CString BuildPhoneCheck(std::u16string_view account, const PhoneCodePositions& positions, std::u16string_view code);

// The request as it is sent: in the system code page.
std::string PhoneRequestBody(const CString& request);
