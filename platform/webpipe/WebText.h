// The text of a web answer's body. Servers of this hall answer in UTF-8 or,
// the older ones, in the Chinese code page; the body carries no reliable
// sign of which, so a body that is valid UTF-8 is read as UTF-8 and any
// other as GB18030.
#pragma once

#include <string_view>

#include "CString.h"

// The body as text: UTF-8 (a leading byte-order mark dropped) when it is
// strictly valid UTF-8, else GB18030.
CString DecodeWebText(std::string_view body);
