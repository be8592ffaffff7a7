// A count of the changes to the session's window directory that every
// program of the session shares, so that "has the directory changed since I
// last looked?" costs one memory read rather than a system call.
//
// It lives in a small file in the session folder (mode 0600 like the rest)
// that each program maps: an 8-byte tag that marks the file as such a
// count, then the 64-bit count itself. Every program bumps the count after
// each change it makes to an entry (a replacement, a removal, the removal of
// a dead owner's entry) and before the call that made the change returns,
// so a message sent after a change is sent after its bump: a reader that
// finds the count where it last saw it knows that no change came before the
// message it holds.
//
// The file is made whole or not at all (written under a temporary name and
// linked into place), so no program maps half of one. A file that is not a
// regular file of the user's with no group or other access, of exactly
// kFileSize bytes and with the tag, is not used: Open gives nothing, and
// the program goes without (KnownWindows then reads its directory watch
// for every check, as without a count). Every program of the session opens
// the same file and so decides the same. A program that cannot map a usable
// file (no memory or descriptors left when it opens the session) goes
// without too, and its own changes are then not counted: the others learn
// of them when they next read their watch. What a live sender proof rests
// on is changed only by the window's owner (another program's entry for
// the handle needs the owner's removed first, and the handle counter comes
// round only after 2^31 windows), so such a program can at worst go on
// being taken as the sender of a window it has just closed itself.
//
// Safe to use from any thread and from every process that maps the file.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class DirectoryChangeCounter {
public:
    static constexpr std::size_t kFileSize = 16;

    // Maps the count in `path`, making the file first when there is none;
    // nothing when the file cannot be made or fails the checks above.
    static std::unique_ptr<DirectoryChangeCounter> Open(const std::string& path);
    ~DirectoryChangeCounter();
    DirectoryChangeCounter(const DirectoryChangeCounter&) = delete;
    DirectoryChangeCounter& operator=(const DirectoryChangeCounter&) = delete;

    std::uint64_t Count() const { return std::atomic_ref(*m_count).load(); }
    // Called after a change is made and before it is reported done.
    void Bump() { std::atomic_ref(*m_count).fetch_add(1); }

private:
    DirectoryChangeCounter(void* mapping, std::uint64_t* count) : m_mapping(mapping), m_count(count) {}

    void* m_mapping;
    // In the mapping, 8-byte aligned; other processes change it.
    std::uint64_t* m_count;
};
