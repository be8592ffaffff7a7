// ShellExecute as the code uses it: "open" (or no verb) of a program starts
// it as CreateProcess does, with the parameters as its arguments; "open" of
// a web address, or of the platform's browser program with an address as
// its parameters, opens the address in the desktop's browser.
//
// The browser is reached through an opener program, xdg-open unless the
// environment variable JV_URL_OPENER names another (an absolute path; tests
// point it at a recorder). The opener is started the same way as any
// program (posix_spawn, no search path, no inherited descriptors) with the
// address as its one argument, and only http:// and https:// addresses are
// handed over, so a text from outside cannot make the opener run a file or
// another handler.
#pragma once

#include "WindowRecord.h"
#include "WinTypes.h"

constexpr INT SE_ERR_FNF = 2;
constexpr INT SE_ERR_ACCESSDENIED = 5;
constexpr INT SE_ERR_NOASSOC = 31;

// A value above 32 on success, as the platform reports it; otherwise one of
// the SE_ERR_ numbers. The owner window and the show mode do not change
// what is started.
HINSTANCE ShellExecute(WindowHandle owner, const WCHAR* verb, const WCHAR* file, const WCHAR* parameters,
                       const WCHAR* folder, INT showCommand);
