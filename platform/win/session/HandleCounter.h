// The session's window handle counter: a 4-byte little-endian file in the
// session folder, read and advanced under an exclusive flock, so that every
// program of the session draws handles from one sequence. Handles run from
// kFirstHandle to kLastHandle and then start again; a value still held by a
// live window is skipped, so a handle is never reused while its window lives.
#pragma once

#include <functional>
#include <string>

#include "WindowRecord.h"

class HandleCounter {
public:
    static constexpr WindowHandle kFirstHandle = 0x00010010;
    static constexpr WindowHandle kLastHandle = 0x7FFFFFF0;

    explicit HandleCounter(std::string counterFile) : m_file(std::move(counterFile)) {}

    // The next free handle, or 0 when the counter file cannot be used.
    // `isTaken` tells whether a value still belongs to a live window.
    WindowHandle Allocate(const std::function<bool(WindowHandle)>& isTaken) const;

private:
    std::string m_file;
};
