// The phone verification's two workers. The query worker starts after every
// successful logon: it reads the service address (CALLCHEK_URL of section
// System of the program folder's jolvogame.ini), asks the service whether
// the account must confirm itself and, when it must, runs the phone dialog
// modally; a dialog that does not end with OK ends the lobby through the
// window layer's orderly exit with kPhoneCheckExitCode. The check worker
// sends one typed code and hands the answer to the dialog on the dialog's
// own thread. Both write their reply files into the program folder, which
// is the lobby's current folder. HTTP goes through platform/webpipe.
#pragma once

#include "CString.h"
#include "WindowHandle.h"

#include "PhoneCheckRequests.h"
#include "PoneCheck.h"

// Starts the query worker and returns at once.
void StartPhoneCheckWorker(const CString& programFolder, const CString& account);
// The query worker's work on the calling thread; it returns when the
// verification is over (or not needed), after asking the program to end
// when the player did not confirm.
void RunPhoneCheckWorker(const CString& programFolder, const CString& account);

// One check of a typed code.
struct PhoneCodeRequest {
    PhoneServiceContext service;
    PhoneCodePositions positions{};
    CString code;
};

// Starts a check worker for the dialog `dialog` and returns at once.
void StartPhoneCodeWorker(HWND dialog, PhoneCodeRequest request);
// The check worker's work on the calling thread: the request, then the
// answer given to the dialog, if it still exists, on its own thread.
void RunPhoneCodeWorker(HWND dialog, const PhoneCodeRequest& request);
