// What the tests of the lobby's small dialogs share: a window that records
// the commands and user messages it gets, a modal dialog that runs a test's
// steps from inside its own loop, and a recorder standing in for the
// desktop's browser opener.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "WaitUntil.h"
#include "WindowTestSupport.h"

// A top-level window recording every WM_COMMAND and every message from
// WM_USER up.
class CommandRecorder : public FrameStandIn {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            received.push_back({message, wParam, lParam});
        return FrameStandIn::WindowProc(message, wParam, lParam);
    }
};

// A modal dialog that, once its loop runs, calls `steps`; when the steps
// have not ended it after a few rounds of the loop (so that what they
// posted is handled first), it ends itself with kNotEnded.
constexpr INT_PTR kNotEnded = 99;

template <class Dialog>
class ScriptedDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::function<void(Dialog&)> steps;

    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        this->PostMessage(kRunSteps);
        return result;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunSteps) {
            if (steps)
                steps(*this);
            this->PostMessage(kGiveUp, kRounds);
            return 0;
        }
        if (message == kGiveUp) {
            if (wParam > 0)
                this->PostMessage(kGiveUp, wParam - 1);
            else
                this->EndDialog(int(kNotEnded));
            return 0;
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr UINT kRunSteps = WM_APP + 71;
    static constexpr UINT kGiveUp = WM_APP + 72;
    static constexpr WPARAM kRounds = 8;
};

// JV_URL_OPENER pointed at a script in `folder` that writes the address it
// is given into a file there.
class OpenerRecorder {
public:
    explicit OpenerRecorder(const std::filesystem::path& folder)
        : m_record(folder / "opened"), m_script(folder / "opener")
    {
        std::ofstream(m_script) << "#!/bin/sh\nprintf '%s' \"$1\" > " << m_record.string() << ".part && mv "
                                << m_record.string() << ".part " << m_record.string() << "\n";
        chmod(m_script.c_str(), 0700);
        setenv("JV_URL_OPENER", m_script.c_str(), 1);
    }
    ~OpenerRecorder() { unsetenv("JV_URL_OPENER"); }

    // The address the opener was given, once it has run; empty when it has
    // not run within a few seconds (it is started, not waited for).
    std::string Opened() const
    {
        test_wait::WaitUntil([&] { return std::filesystem::exists(m_record); }, 5000, 10);
        std::stringstream text;
        text << std::ifstream(m_record).rdbuf();
        return text.str();
    }
    bool HasRun() const { return std::filesystem::exists(m_record); }

private:
    std::filesystem::path m_record;
    std::filesystem::path m_script;
};

inline POINT CentreOf(CWnd& window)
{
    CRect rect;
    window.GetClientRect(&rect);
    return POINT{rect.Width() / 2, rect.Height() / 2};
}
