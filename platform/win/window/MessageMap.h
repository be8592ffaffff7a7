// A class's message table: the messages, command ids, id ranges and control
// notifications it handles beyond the virtual handlers of CWnd. Each class
// that has a table overrides GetMessageMap and builds its table once, chained
// to its base class's table:
//
//   const MessageMap* CGameFrame::GetMessageMap() const
//   {
//       static const MessageMap map(CFrameWnd::GetMessageMap(), {
//           Route::Message(WM_USER + 100, &CGameFrame::OnKindInstalled),
//           Route::Command(1004, &CGameFrame::OnToolbarButton),
//           Route::CommandRange(1004, 1009, &CGameFrame::OnToolbarRange),
//           Route::Notify(NM_CLICK, 1032, &CGameFrame::OnTreeClick),
//       });
//       return &map;
//   }
//
// Lookups go from the most derived table to the base, so a derived class's
// entry wins over its base's entry for the same message or id.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "WindowMessages.h"

class CWnd;

struct MessageEntry {
    enum class Kind { Message, Command, Notify };

    Kind kind = Kind::Message;
    UINT message = 0;       // Kind::Message: the message number
    UINT code = 0;          // Command: the notification code (0 for menu and button clicks); Notify: NMHDR::code
    UINT firstId = 0;       // Command and Notify: the control or command ids covered
    UINT lastId = 0;
    // Runs the handler; `id` is the command or control id for Command and
    // Notify entries. The result is the message's result.
    std::function<LRESULT(CWnd& window, WPARAM wParam, LPARAM lParam, UINT id)> handler;
};

class MessageMap {
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageEntry> entries)
        : m_base(base), m_entries(entries) {}

    const MessageEntry* FindMessage(UINT message) const;
    const MessageEntry* FindCommand(UINT id, UINT code) const;
    const MessageEntry* FindNotify(UINT id, UINT code) const;

private:
    const MessageEntry* Find(MessageEntry::Kind kind, UINT message, UINT id, UINT code) const;

    const MessageMap* m_base;
    std::vector<MessageEntry> m_entries;
};

// The entry makers, in a namespace of their own so that their names do not
// meet the virtual handlers of CWnd (OnCommand, OnNotify) inside a class.
namespace Route {

// A message with its raw parameters: LRESULT Handler(WPARAM, LPARAM).
template <class Window>
MessageEntry Message(UINT message, LRESULT (Window::*handler)(WPARAM, LPARAM))
{
    MessageEntry entry;
    entry.kind = MessageEntry::Kind::Message;
    entry.message = message;
    entry.handler = [handler](CWnd& window, WPARAM wParam, LPARAM lParam, UINT) {
        return (static_cast<Window&>(window).*handler)(wParam, lParam);
    };
    return entry;
}

// A message handled by a callable taking the window: LRESULT f(Window&, WPARAM, LPARAM).
template <class Window, class Callable>
MessageEntry MessageCall(UINT message, Callable callable)
{
    MessageEntry entry;
    entry.kind = MessageEntry::Kind::Message;
    entry.message = message;
    entry.handler = [callable](CWnd& window, WPARAM wParam, LPARAM lParam, UINT) -> LRESULT {
        return callable(static_cast<Window&>(window), wParam, lParam);
    };
    return entry;
}

// WM_COMMAND with this id and notification code 0 (a menu item, a button click).
template <class Window>
MessageEntry Command(UINT id, void (Window::*handler)())
{
    MessageEntry entry;
    entry.kind = MessageEntry::Kind::Command;
    entry.firstId = entry.lastId = id;
    entry.handler = [handler](CWnd& window, WPARAM, LPARAM, UINT) -> LRESULT {
        (static_cast<Window&>(window).*handler)();
        return 0;
    };
    return entry;
}

// WM_COMMAND with an id in [firstId, lastId] and code 0; the handler gets the id.
template <class Window>
MessageEntry CommandRange(UINT firstId, UINT lastId, void (Window::*handler)(UINT))
{
    MessageEntry entry;
    entry.kind = MessageEntry::Kind::Command;
    entry.firstId = firstId;
    entry.lastId = lastId;
    entry.handler = [handler](CWnd& window, WPARAM, LPARAM, UINT id) -> LRESULT {
        (static_cast<Window&>(window).*handler)(id);
        return 0;
    };
    return entry;
}

// WM_COMMAND from control `id` with notification `code` (CBN_SELCHANGE ...).
template <class Window>
MessageEntry Control(UINT code, UINT id, void (Window::*handler)())
{
    MessageEntry entry = Command(id, handler);
    entry.code = code;
    return entry;
}

// WM_NOTIFY from control `id` with NMHDR::code `code`.
template <class Window>
MessageEntry Notify(UINT code, UINT id, void (Window::*handler)(NMHDR*, LRESULT*))
{
    MessageEntry entry;
    entry.kind = MessageEntry::Kind::Notify;
    entry.code = code;
    entry.firstId = entry.lastId = id;
    entry.handler = [handler](CWnd& window, WPARAM, LPARAM lParam, UINT) -> LRESULT {
        LRESULT result = 0;
        (static_cast<Window&>(window).*handler)(reinterpret_cast<NMHDR*>(lParam), &result);
        return result;
    };
    return entry;
}

// WM_NOTIFY with `code` from a control with an id in [firstId, lastId].
template <class Window>
MessageEntry NotifyRange(UINT code, UINT firstId, UINT lastId, void (Window::*handler)(UINT, NMHDR*, LRESULT*))
{
    MessageEntry entry;
    entry.kind = MessageEntry::Kind::Notify;
    entry.code = code;
    entry.firstId = firstId;
    entry.lastId = lastId;
    entry.handler = [handler](CWnd& window, WPARAM, LPARAM lParam, UINT id) -> LRESULT {
        LRESULT result = 0;
        (static_cast<Window&>(window).*handler)(id, reinterpret_cast<NMHDR*>(lParam), &result);
        return result;
    };
    return entry;
}

}
