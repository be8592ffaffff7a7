// The session's window handle counter: a 4-byte little-endian file in the
// session folder, read and advanced under an exclusive flock, so that every
// program of the session draws handles from one sequence. Handles run from
// kFirstHandle to kLastHandle and then start again; a value still held by a
// live window is skipped, so a handle is never reused while its window lives.
//
// A counter takes the values from the file a block at a time (the file
// advances past the whole block under one lock) and hands them out one by
// one: a program that makes many windows at start opens and locks the file
// once rather than once a window. Values of a block that a program never
// hands out are simply not used; the range is far larger than any session
// needs. Not safe to share between threads without a lock of the caller's.
#pragma once

#include <functional>
#include <string>

#include "WindowRecord.h"

class HandleCounter {
public:
    static constexpr WindowHandle kFirstHandle = 0x00010010;
    static constexpr WindowHandle kLastHandle = 0x7FFFFFF0;
    // How many values one visit to the file takes: about what a game
    // client's windows at start need.
    static constexpr unsigned kBlockSize = 64;

    explicit HandleCounter(std::string counterFile) : m_file(std::move(counterFile)) {}

    // The next free handle, or 0 when the counter file cannot be used.
    // `isTaken` tells whether a value still belongs to a live window.
    WindowHandle Allocate(const std::function<bool(WindowHandle)>& isTaken);

private:
    // Takes the next block from the file; false when the file cannot be used.
    bool TakeBlock();

    std::string m_file;
    // The block's next value and how many values are left in it.
    WindowHandle m_next = 0;
    unsigned m_left = 0;
};
