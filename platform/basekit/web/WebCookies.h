// The logon cookies the hall's pages keep in the program's web profile.
#pragma once

#include "CString.h"

// Sets the cookies "UserID", "GameID", "Accounts", "Password" and
// "UserToken" of `webBaseAddress` to an empty value in the program's
// profile, loading the web engine module when it is not yet; true only when
// the profile took all five (false without the engine, or for an address
// other than an http or https one).
bool ClearHallWebCookies(const CString& webBaseAddress);
