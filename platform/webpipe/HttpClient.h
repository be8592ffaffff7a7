// Blocking HTTP requests over libcurl, for worker threads and for the
// logon dialog's web-token check. Only http and https addresses are used
// (also after a redirect); anything else is refused without a request.
// Connecting may take kConnectTimeoutSeconds and the whole request
// kTotalTimeoutSeconds; a body above kMaxBodyBytes is a failure. Nothing
// of a request (address, body, answer) is ever logged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "CString.h"

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTotalTimeoutSeconds = 20;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr long kMaxRedirects = 5;

// True for an absolute http or https address that libcurl can parse.
bool IsHttpAddress(const CString& address);

// One GET. The body of a 2xx answer decoded as text (DecodeWebText); empty
// on any failure: a refused address, no connection, a time-out, a status
// outside 200 to 299, a body too large.
CString GetHttpResult(const CString& address);

// One POST of `body` with the given Content-Type. The body of a 2xx answer
// as its bytes; nothing on any failure, as for GetHttpResult. A content
// type with a line break is refused.
std::optional<std::string> PostHttpText(const CString& address, std::string_view body,
                                        std::string_view contentType);
