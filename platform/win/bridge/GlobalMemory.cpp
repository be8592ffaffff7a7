/*
 * Stores each block in a map under an invented key and gives that key out as the handle. Every
 * call looks the key up under one mutex, which also guards the key counter and the lock counts.
 * The mutex does not cover the bytes: threads sharing a block's address must coordinate
 * themselves.
 */
#include "GlobalMemory.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "LastError.h"

namespace {

struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    unsigned locks = 0;
};

std::mutex g_blocksLock;
std::map<std::uintptr_t, Block> g_blocks;
// Block handles carry a tag in their high bits so that they do not look
// like the small handle values of the layer's other tables.
constexpr std::uintptr_t kHandleTag = 0x40000000;
// Counts upward and is not set back when blocks are freed, so a freed handle is not given to the
// next block.
std::uintptr_t g_nextKey = 1;

std::uintptr_t KeyOf(HGLOBAL block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

}

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    // GMEM_ZEROINIT alone is refused as well, because the movable flag is required.
    if ((flags & GMEM_MOVEABLE) == 0 || (flags & ~GHND) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Block block;
    // A block always has an address to lock, even when it holds no bytes.
    block.bytes.reset(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]);
    if (!block.bytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    block.size = bytes;
    if (flags & GMEM_ZEROINIT)
        std::fill_n(block.bytes.get(), bytes, std::uint8_t(0));
    std::lock_guard lock(g_blocksLock);
    // The first block gets 0x40000004 and the second 0x40000008.
    std::uintptr_t key = kHandleTag | (g_nextKey++ << 2);
    g_blocks.emplace(key, std::move(block));
    return reinterpret_cast<HGLOBAL>(key);
}

LPVOID GlobalLock(HGLOBAL block)
{
    std::lock_guard lock(g_blocksLock);
    auto found = g_blocks.find(KeyOf(block));
    if (found == g_blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The count only shapes GlobalUnlock's answers; it does not keep the block alive, as
    // GlobalFree erases a locked block too. The address stays the same across locks.
    ++found->second.locks;
    return found->second.bytes.get();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    std::lock_guard lock(g_blocksLock);
    auto found = g_blocks.find(KeyOf(block));
    if (found == g_blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Checked before the decrement, which would otherwise wrap the unsigned count.
    if (found->second.locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // After two locks, the first unlock returns TRUE and the second FALSE with ERROR_SUCCESS, so
    // FALSE alone does not mean failure.
    if (--found->second.locks > 0)
        return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    std::lock_guard lock(g_blocksLock);
    if (g_blocks.erase(KeyOf(block)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return block;
    }
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block)
{
    std::lock_guard lock(g_blocksLock);
    auto found = g_blocks.find(KeyOf(block));
    // Sets no last error, and an empty block also gives 0.
    return found == g_blocks.end() ? 0 : found->second.size;
}
