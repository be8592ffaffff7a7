// What the phone dialog tests share: the scripted service (phone_peer.py) on
// a free loopback port, steps run from inside whatever loop is running (the
// dialog's modal loop included), a seed for the program's random numbers
// that gives the positions a test needs, and a phone dialog that records
// its notices instead of opening message boxes.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QTimer>

#include "CWnd.h"
#include "CrtRandom.h"
#include "HttpClient.h"
#include "ScriptPeer.h"
#include "WindowTesting.h"

#include "PhoneCheckFlow.h"
#include "PoneCheck.h"

class PhonePeer {
public:
    PhonePeer()
    {
        // A proxy named in the environment must not stand between the test
        // and its own loopback service.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            unsetenv(name);
        m_port = m_peer.StartAndReadPort(QStringLiteral(JV_PYTHON),
                                         {QStringLiteral(JV_SOURCE_DIR "/tests/lobby/plaza/phone/phone_peer.py")});
    }

    int Port() const { return m_port; }

    // The service address of one test: requests are recorded under `tag`,
    // the query is answered with `query` and every check with `check`.
    CString Service(const std::string& tag, const std::string& query, const std::string& check) const
    {
        return CString::FromUtf8(Base() + "/" + tag + "/" + query + "/" + check);
    }
    // The request bodies recorded under `tag`, in order.
    std::vector<CString> Requests(const std::string& tag) const
    {
        const CString log = GetHttpResult(CString::FromUtf8(Base() + "/log/" + tag));
        std::vector<CString> bodies;
        std::u16string_view rest = log.view();
        while (!rest.empty()) {
            const size_t end = rest.find(u'\n');
            bodies.emplace_back(CString(std::u16string(rest.substr(0, end))));
            rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        }
        return bodies;
    }

private:
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    ScriptPeer m_peer;
    int m_port = 0;
};

// Steps run in order from a timer of whatever loop is running: each step
// acts once its condition holds. When the steps have not all run after
// kGiveUpTicks checks, `giveUp` runs once, so a broken dialog ends its loop
// and fails the test instead of hanging it.
class LoopScript {
public:
    static constexpr int kGiveUpTicks = 30000;
    std::function<void()> giveUp;

    LoopScript()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }

    LoopScript& Then(std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.push_back({std::move(ready), std::move(act)});
        return *this;
    }
    void Start() { m_timer.start(); }
    bool Finished() const { return m_next == m_steps.size(); }
    bool GaveUp() const { return m_gaveUp; }

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void Tick()
    {
        if (Finished()) {
            m_timer.stop();
            return;
        }
        if (m_steps[m_next].ready()) {
            // Advance first: the action may open a loop of its own.
            const Step& step = m_steps[m_next++];
            step.act();
            return;
        }
        if (++m_ticks == kGiveUpTicks) {
            m_gaveUp = true;
            m_timer.stop();
            if (giveUp)
                giveUp();
        }
    }

    QTimer m_timer;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_ticks = 0;
    bool m_gaveUp = false;
};

// A seed under which the dialog's first draw has a position 0 (or none, for
// `firstHasZero` false) and the draw after it has none.
inline unsigned SeedForPositions(bool firstHasZero)
{
    for (unsigned seed = 1;; ++seed) {
        CrtSrand(seed);
        const bool firstZero = !AllPositionsDrawn(DrawPhoneCodePositions());
        const bool secondDrawn = AllPositionsDrawn(DrawPhoneCodePositions());
        if (firstZero == firstHasZero && secondDrawn)
            return seed;
    }
}

// The phone dialog that is the active window now, if any.
inline CPoneCheck* ActivePhoneDialog()
{
    return dynamic_cast<CPoneCheck*>(CWnd::GetActiveWindow());
}

// Puts the focus into the code field and types `code` there.
inline void TypeCode(CPoneCheck& dialog, const std::u16string& code)
{
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kPhoneCodeEditId));
    WindowTesting::InjectText(code);
}

inline void ClickButton(CPoneCheck& dialog, int id)
{
    WindowTesting::Click(dialog.GetDlgItem(id)->m_hWnd, POINT{8, 8});
}

class RecordingPhoneCheck : public CPoneCheck {
public:
    using CPoneCheck::CPoneCheck;
    std::vector<CString> notices;

protected:
    void ShowNotice(const CString& text) override { notices.push_back(text); }
};
