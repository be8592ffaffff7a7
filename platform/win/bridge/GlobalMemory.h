// Movable global memory blocks, as the clipboard takes its data: a block is
// reached through a handle and locked to get its address. A handle is a key
// into a process-wide table, never an address, so a freed or made-up handle
// is refused instead of being followed. Fixed blocks (whose handle would be
// their address) are not offered.
#pragma once

#include <cstddef>

#include "WinTypes.h"

using HGLOBAL = HANDLE;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The last error of GlobalUnlock on a block that holds no lock.
constexpr DWORD ERROR_NOT_LOCKED = 158;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT); null with
// ERROR_INVALID_PARAMETER without GMEM_MOVEABLE or with other flags, with
// ERROR_NOT_ENOUGH_MEMORY when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's address, valid until it is freed; each lock counts.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while locks remain; FALSE once the last lock is gone (last error
// ERROR_SUCCESS), or for a block that was not locked (ERROR_NOT_LOCKED) or
// is not a block (ERROR_INVALID_HANDLE).
BOOL GlobalUnlock(HGLOBAL block);
// Null once the block is freed; the handle itself when it is not a block.
HGLOBAL GlobalFree(HGLOBAL block);
// The block's size in bytes; 0 when it is not a block.
std::size_t GlobalSize(HGLOBAL block);
