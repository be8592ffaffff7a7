// Named shared memory blocks between the programs of a session, shaped as
// the platform's file mappings: CreateFileMapping of the paging file makes a
// block of a given size under a name, OpenFileMapping opens it by name in
// another program, MapViewOfFile maps it, UnmapViewOfFile and CloseHandle
// release it.
//
// A block is a POSIX shared memory object (shm_open, ftruncate, mmap with
// MAP_SHARED). Its name gets the session's prefix (SuiteSession::
// SharedMemoryName), so sessions side by side never meet. It is created
// with O_EXCL and mode 0600: when the name exists already, CreateFileMapping
// gives a handle that maps nothing and sets ERROR_ALREADY_EXISTS, which the
// code treats as failure. OpenFileMapping accepts only an object owned by
// the user with no group or other access. The name is removed when the
// creating handle is closed; views already mapped stay valid.
#pragma once

#include <cstddef>

#include "KernelObjects.h"
#include "WinTypes.h"

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Only the paging file (INVALID_HANDLE_VALUE) and a non-empty name are
// supported; anything else fails with ERROR_INVALID_PARAMETER.
HANDLE CreateFileMapping(HANDLE file, void* securityAttributes, DWORD protection, DWORD maximumSizeHigh,
                         DWORD maximumSizeLow, const WCHAR* name);
HANDLE OpenFileMapping(DWORD desiredAccess, BOOL inheritHandle, const WCHAR* name);
// Maps `bytes` from the offset (a multiple of the page size; 0 bytes maps
// to the end of the block).
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     std::size_t bytes);
BOOL UnmapViewOfFile(LPCVOID baseAddress);
