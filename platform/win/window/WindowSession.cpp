/*
 * Keeps the one installed window session behind a lock and makes an in-process default when none
 * is set. The default draws handles from a wrapping counter checked against the set in use, and
 * answers questions about other programs' windows as not found or not delivered.
 */
#include "WindowSession.h"

#include <mutex>

namespace {

std::mutex g_sessionLock;
std::shared_ptr<IWindowSession> g_session;

constexpr DWORD kFirstLocalHandle = 0x00010010;
constexpr DWORD kLastLocalHandle = 0x7FFFFFF0;

}

IWindowSession& CurrentWindowSession()
{
    std::lock_guard lock(g_sessionLock);
    // After SetWindowSession(nullptr) the next call comes through here too, and the new default
    // counts from its first handle again.
    if (!g_session)
        g_session = std::make_shared<LocalWindowSession>();
    return *g_session;
}

void SetWindowSession(std::shared_ptr<IWindowSession> session)
{
    std::lock_guard lock(g_sessionLock);
    g_session = std::move(session);
}

DWORD LocalWindowSession::RegisterWindow(const WindowFacts&)
{
    for (DWORD tries = 0; tries < kLastLocalHandle - kFirstLocalHandle; ++tries) {
        DWORD candidate = m_next;
        // After 0x7FFFFFF0 comes 0x00010010 again; a value still in the set fails the insert, and
        // the loop tries the next.
        m_next = (m_next >= kLastLocalHandle) ? kFirstLocalHandle : m_next + 1;
        if (m_handles.insert(candidate).second)
            return candidate;
    }
    return 0;
}

void LocalWindowSession::UpdateWindow(DWORD, const WindowFacts&) {}

void LocalWindowSession::UnregisterWindow(DWORD handle)
{
    m_handles.erase(handle);
}

std::optional<WindowFacts> LocalWindowSession::LookupForeign(DWORD) const
{
    return std::nullopt;
}

DWORD LocalWindowSession::FindForeign(const char16_t*, const char16_t*) const
{
    return 0;
}

std::optional<LRESULT> LocalWindowSession::SendForeign(DWORD, UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

bool LocalWindowSession::NotifyForeign(DWORD, UINT, WPARAM, LPARAM)
{
    return false;
}

bool LocalWindowSession::PostForeign(DWORD, UINT, WPARAM, LPARAM)
{
    return false;
}

std::optional<bool> LocalWindowSession::ShowForeign(DWORD, int)
{
    return std::nullopt;
}

bool LocalWindowSession::ForegroundForeign(DWORD)
{
    return false;
}
