// Nested loops. Each modal loop is a QEventLoop, so timers, sockets, posted
// messages and paint keep flowing inside it; a loop ends when its condition
// holds or the program is asked to end. Ending an outer loop while an inner
// one runs takes effect when the inner one has returned, as nested loops do
// on the platform.
#include <algorithm>
#include <vector>

#include <QEventLoop>

#include "CWnd.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

struct RunningLoop {
    QEventLoop* loop;
    const std::function<bool()>* finished;
};

std::vector<RunningLoop> g_loops;
// The windows running a modal loop, innermost last.
std::vector<HWND> g_modalWindows;

}

void WindowLayer::RunLoop(const std::function<bool()>& finished)
{
    QEventLoop loop;
    g_loops.push_back({&loop, &finished});
    while (!finished() && !QuitRequested())
        loop.exec();
    g_loops.erase(std::find_if(g_loops.begin(), g_loops.end(),
                               [&](const RunningLoop& running) { return running.loop == &loop; }));
}

HWND WindowLayer::InnermostModalWindow()
{
    for (auto it = g_modalWindows.rbegin(); it != g_modalWindows.rend(); ++it)
        if (Find(*it))
            return *it;
    return nullptr;
}

void WindowLayer::WakeLoops()
{
    for (const RunningLoop& running : g_loops) {
        if (QuitRequested() || (*running.finished)())
            running.loop->exit();
    }
}

int CWnd::RunModalLoop()
{
    if (!m_hWnd || !WindowLayer::IsUiThread())
        return -1;
    HWND self = m_hWnd;
    ModalLoopRecord record;
    m_state->modalLoops.push_back(&record);
    g_modalWindows.push_back(self);
    WindowLayer::RunLoop([&] { return record.ended || !WindowLayer::Find(self); });
    g_modalWindows.erase(std::find(g_modalWindows.begin(), g_modalWindows.end(), self));
    // The window may have been destroyed inside the loop; then its record
    // list went with it.
    if (WindowLayer::Find(self) == this && m_state) {
        auto& loops = m_state->modalLoops;
        loops.erase(std::remove(loops.begin(), loops.end(), &record), loops.end());
    }
    return record.ended ? record.result : -1;
}

void CWnd::EndModalLoop(int result)
{
    if (!m_state)
        return;
    for (auto it = m_state->modalLoops.rbegin(); it != m_state->modalLoops.rend(); ++it) {
        if (!(*it)->ended) {
            (*it)->ended = true;
            (*it)->result = result;
            break;
        }
    }
    WindowLayer::WakeLoops();
}

bool CWnd::IsInModalLoop() const
{
    if (!m_state)
        return false;
    return std::any_of(m_state->modalLoops.begin(), m_state->modalLoops.end(),
                       [](const ModalLoopRecord* record) { return !record->ended; });
}
