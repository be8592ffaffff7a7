#include "PhoneCheckWorkers.h"

#include <filesystem>
#include <thread>
#include <utility>

#include "CWinApp.h"
#include "CWnd.h"
#include "DialogConstants.h"
#include "HttpClient.h"
#include "IniFile.h"
#include "UiThread.h"

#include "PhoneCheckFlow.h"

namespace {

std::filesystem::path FolderPath(const CString& programFolder)
{
    return std::filesystem::path(programFolder.ToUtf8());
}

PhonePost WebPost()
{
    return [](const CString& address, std::string_view body, std::string_view contentType) {
        return PostHttpText(address, body, contentType);
    };
}

} // namespace

void StartPhoneCheckWorker(const CString& programFolder, const CString& account)
{
    // The worker owns copies of what it needs, so the caller's strings may go.
    std::thread(RunPhoneCheckWorker, programFolder, account).detach();
}

void RunPhoneCheckWorker(const CString& programFolder, const CString& account)
{
    const CINIFile lobbyIni(CString(programFolder + u"jolvogame.ini"));
    PhoneServiceContext service{FolderPath(programFolder), ReadPhoneServiceAddress(lobbyIni), account};
    if (!PhoneQueryNeedsCode(service.replyFolder, service.serviceAddress, account.view(), WebPost()))
        return;
    // The dialog is made, run and destroyed on the user-interface thread,
    // where its windows live, while this worker waits. A dialog that could
    // not run (-1) counts as not confirmed: only a confirmed code keeps the
    // player in the lobby.
    INT_PTR result = -1;
    RunOnUserInterfaceThread([&] {
        CPoneCheck dialog(std::move(service));
        result = dialog.DoModal();
    });
    if (result != IDOK)
        ExitProgram(kPhoneCheckExitCode);
}

void StartPhoneCodeWorker(HWND dialog, PhoneCodeRequest request)
{
    std::thread(RunPhoneCodeWorker, dialog, std::move(request)).detach();
}

void RunPhoneCodeWorker(HWND dialog, const PhoneCodeRequest& request)
{
    const PhoneServiceContext& service = request.service;
    const PhoneCheckOutcome outcome = RunPhoneCodeCheck(service.replyFolder, service.serviceAddress,
                                                        service.account.view(), request.positions,
                                                        request.code.view(), WebPost());
    RunOnUserInterfaceThread([dialog, &outcome] {
        // The handle is looked up on the dialog's thread: a dialog that has
        // gone while the request ran is not touched.
        if (auto* phone = dynamic_cast<CPoneCheck*>(CWnd::FromHandlePermanent(dialog)))
            phone->OnCodeChecked(outcome);
    });
}
