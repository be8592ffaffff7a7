// Score limits in the application's profile. Older lobbies kept only the low
// 32 bits of a score, as a profile integer; that value is still written and
// read, so a record written by one of them loads as it always did (its
// unsigned 32-bit value). The whole 64-bit value is kept beside it as an
// 8-byte binary value "<name>64", used only while its low half matches the
// integer, so a later write by an older lobby wins over a stale full value.
#pragma once

#include "WinTypes.h"

LONGLONG ReadProfileScore(const WCHAR* section, const WCHAR* name, LONGLONG current);
void WriteProfileScore(const WCHAR* section, const WCHAR* name, LONGLONG value);
