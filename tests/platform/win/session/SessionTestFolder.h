// A private session folder for one test, named by JV_SESSION_DIR for the
// test's duration (and so for the programs it starts), removed afterwards.
// The folder sits directly under /tmp so socket paths stay short.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "SuiteSession.h"

class SessionTestFolder {
public:
    SessionTestFolder()
    {
        char pattern[] = "/tmp/jvs-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            m_path = made;
        if (const char* previous = std::getenv("JV_SESSION_DIR"))
            m_previous = previous;
        Enter();
    }
    ~SessionTestFolder()
    {
        if (m_previous)
            setenv("JV_SESSION_DIR", m_previous->c_str(), 1);
        else
            unsetenv("JV_SESSION_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    SessionTestFolder(const SessionTestFolder&) = delete;
    SessionTestFolder& operator=(const SessionTestFolder&) = delete;

    // Makes this the session of the calling program and of what it starts.
    void Enter() const { setenv("JV_SESSION_DIR", m_path.c_str(), 1); }
    const std::string& Path() const { return m_path; }
    SuiteSession Session() const { return *SuiteSession::AtFolder(m_path); }

private:
    std::string m_path;
    std::optional<std::string> m_previous;
};
