/*
 * Shows a tool's text through Qt's QToolTip after the mouse has stayed over that tool for the
 * initial delay. Mouse input comes in through RelayEvent; ToolTipCore::Relay finds the tool under
 * the pointer and starts the timer, and Show runs when it ends. m_current is the index of the tool
 * under the mouse and m_shown tells whether its text was put up; Hide resets both. The
 * CToolTipCtrl methods reach this state through Tips and do nothing, or give an empty answer,
 * without a core.
 */
#include "CToolTipCtrl.h"

#include <algorithm>
#include <vector>

#include <QTimer>
#include <QToolTip>

#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// A tool is known by its window and id together. `rect` counts only while hasRect is true;
// otherwise the tool is the window's whole client area.
struct Tool {
    HWND window = nullptr;
    UINT_PTR id = 0;
    bool hasRect = false;
    RECT rect{};
    std::u16string text;
};

}

class ToolTipCore : public ControlCore {
public:
    explicit ToolTipCore(HWND window);

    std::vector<Tool> tools;
    bool active = true;
    int initialDelay = 500;
    int autoPop = 5000;
    int reshow = 100;

    Tool* Find(HWND window, UINT_PTR id);
    void Relay(const MSG& message);
    void Hide();
    // The tool whose text shows, or null.
    const Tool* Shown() const { return m_shown && m_current >= 0 ? &tools[size_t(m_current)] : nullptr; }
    // Shows the text of the current tool again (after a text change).
    void Refresh(const Tool& changed);

private:
    void Show();
    int ToolAt(HWND window, POINT client) const;

    QTimer m_waiting;
    int m_current = -1;   // the tool under the mouse
    POINT m_point{};      // the last mouse position, client coordinates of the tool's window
    bool m_shown = false;
};

ToolTipCore::ToolTipCore(HWND window) : ControlCore(window)
{
    m_waiting.setSingleShot(true);
    // With the core as context object the connection ends when the core is destroyed, so a late
    // timeout cannot call into it.
    QObject::connect(&m_waiting, &QTimer::timeout, this, [this] { Show(); });
}

Tool* ToolTipCore::Find(HWND window, UINT_PTR id)
{
    auto found = std::find_if(tools.begin(), tools.end(), [&](const Tool& tool) { return tool.window == window && tool.id == id; });
    return found == tools.end() ? nullptr : &*found;
}

int ToolTipCore::ToolAt(HWND window, POINT client) const
{
    // The first match wins, so of two overlapping tools in a window the one added earlier shows. A
    // tool without a rectangle is measured at each call and so follows the window's size.
    for (size_t i = 0; i < tools.size(); ++i) {
        const Tool& tool = tools[i];
        if (tool.window != window)
            continue;
        RECT area = tool.rect;
        if (!tool.hasRect)
            ::GetClientRect(window, &area);
        if (::PtInRect(&area, client))
            return int(i);
    }
    return -1;
}

void ToolTipCore::Relay(const MSG& message)
{
    if (!active)
        return;
    switch (message.message) {
    case WM_MOUSEMOVE: {
        POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        int tool = ToolAt(message.hwnd, point);
        // Stored even when the tool stays the same, so that the tip appears where the pointer is
        // when the wait ends, not where it entered.
        m_point = point;
        if (tool == m_current)
            return;
        // Hide sets m_current to -1, so it must come before the new index is stored.
        Hide();
        m_current = tool;
        if (tool >= 0)
            m_waiting.start(initialDelay);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // A press ends the tip until the mouse comes to a tool again.
        Hide();
        return;
    default:
        return;
    }
}

void ToolTipCore::Show()
{
    if (!active || m_current < 0 || m_current >= int(tools.size()))
        return;
    const Tool& tool = tools[size_t(m_current)];
    WindowState* state = WindowLayer::StateOf(tool.window);
    if (tool.text.empty() || !state || !state->widget)
        return;
    QWidget* widget = state->widget.data();
    // Below and right of the pointer, as tips usually sit.
    QPoint global = widget->mapToGlobal(QPoint(m_point.x, m_point.y + 20));
    QToolTip::showText(global, QString::fromStdU16String(tool.text), widget, QRect(), autoPop);
    m_shown = true;
}

void ToolTipCore::Hide()
{
    // Stopping the timer also drops a wait still running; with m_current at -1 the next move over
    // the same tool counts as an arrival and starts a new wait.
    m_waiting.stop();
    m_current = -1;
    if (m_shown) {
        QToolTip::hideText();
        m_shown = false;
    }
}

void ToolTipCore::Refresh(const Tool& changed)
{
    // Compares addresses, so `changed` must be the element in `tools`, not a copy.
    if (!m_shown || m_current < 0 || &tools[size_t(m_current)] != &changed)
        return;
    if (changed.text.empty()) {
        QToolTip::hideText();
        m_shown = false;
        return;
    }
    Show();
}

ControlCore* CToolTipCtrl::MakeCore()
{
    return new ToolTipCore(m_hWnd);
}

ToolTipCore* CToolTipCtrl::Tips() const
{
    return CoreAs<ToolTipCore>();
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // The window has no size: the text appears in Qt's own tip window. Only the low 16 bits of
    // `style` pass, so callers cannot add general window styles.
    return CWnd::CreateEx(0, u"tooltips_class32", u"", WS_POPUP | (style & 0xFFFF), RECT{0, 0, 0, 0}, parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    ToolTipCore* core = Tips();
    if (!core || !window || !window->m_hWnd)
        return FALSE;
    Tool* tool = core->Find(window->m_hWnd, id);
    if (!tool) {
        // push_back may move the vector's elements, so the pointer is taken afresh afterwards.
        core->tools.push_back(Tool{window->m_hWnd, id, false, RECT{}, std::u16string()});
        tool = &core->tools.back();
    }
    tool->text = text ? text : u"";
    tool->hasRect = rect != nullptr;
    if (rect)
        tool->rect = *rect;
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    ToolTipCore* core = Tips();
    if (!core || !window)
        return;
    Tool* tool = core->Find(window->m_hWnd, id);
    if (!tool)
        return;
    // Done before the erase and whichever tool goes, as later tools move down by one: m_current 2
    // would name another tool, or none, once tool 0 is gone.
    core->Hide();
    core->tools.erase(core->tools.begin() + (tool - core->tools.data()));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id)
{
    ToolTipCore* core = Tips();
    Tool* tool = core && window ? core->Find(window->m_hWnd, id) : nullptr;
    if (!tool)
        return;
    tool->text = text ? text : u"";
    core->Refresh(*tool);
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect)
{
    ToolTipCore* core = Tips();
    Tool* tool = core && window ? core->Find(window->m_hWnd, id) : nullptr;
    if (!tool)
        return;
    tool->hasRect = rect != nullptr;
    if (rect)
        tool->rect = *rect;
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const
{
    ToolTipCore* core = Tips();
    Tool* tool = core && window ? core->Find(window->m_hWnd, id) : nullptr;
    text = tool ? CString(tool->text) : CString();
}

int CToolTipCtrl::GetToolCount() const
{
    ToolTipCore* core = Tips();
    return core ? int(core->tools.size()) : 0;
}

void CToolTipCtrl::Activate(BOOL active)
{
    ToolTipCore* core = Tips();
    if (!core)
        return;
    core->active = active != FALSE;
    if (!core->active)
        core->Hide();
}

void CToolTipCtrl::SetDelayTime(DWORD which, int milliseconds)
{
    ToolTipCore* core = Tips();
    if (!core)
        return;
    milliseconds = std::max(0, milliseconds);
    switch (which) {
    // Keeps the ratios of the defaults: 500 gives an autopop of 5000 and a reshow of 100. A wait
    // already running keeps the delay it was started with.
    case TTDT_AUTOMATIC:
        core->initialDelay = milliseconds;
        core->autoPop = milliseconds * 10;
        core->reshow = milliseconds / 5;
        break;
    case TTDT_INITIAL: core->initialDelay = milliseconds; break;
    case TTDT_AUTOPOP: core->autoPop = milliseconds; break;
    case TTDT_RESHOW: core->reshow = milliseconds; break;
    default: break;
    }
}

int CToolTipCtrl::GetDelayTime(DWORD which) const
{
    ToolTipCore* core = Tips();
    if (!core)
        return 0;
    switch (which) {
    case TTDT_INITIAL: return core->initialDelay;
    case TTDT_AUTOPOP: return core->autoPop;
    case TTDT_RESHOW: return core->reshow;
    default: return 0;
    }
}

void CToolTipCtrl::RelayEvent(const MSG* message)
{
    ToolTipCore* core = Tips();
    if (core && message)
        core->Relay(*message);
}

BOOL CToolTipCtrl::GetCurrentTool(TOOLINFO* info) const
{
    ToolTipCore* core = Tips();
    const Tool* tool = core ? core->Shown() : nullptr;
    if (!tool)
        return FALSE;
    if (info) {
        info->hwnd = tool->window;
        info->uId = tool->id;
        info->rect = tool->rect;
        if (!tool->hasRect)
            ::GetClientRect(tool->window, &info->rect);
        // The caller must set lpszText before the call, to a buffer or to null if it does not want
        // the text; a longer text is cut to 79 characters and a null.
        if (info->lpszText) {
            // The buffer holds at least 80 characters, as for the platform's.
            size_t length = std::min<size_t>(tool->text.size(), 79);
            std::copy_n(tool->text.begin(), length, info->lpszText);
            info->lpszText[length] = u'\0';
        }
    }
    return TRUE;
}

void CToolTipCtrl::Pop()
{
    if (ToolTipCore* core = Tips())
        core->Hide();
}
