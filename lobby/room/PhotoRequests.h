// The room's photo requests to the lobby's two hidden photo loaders, which
// it finds by their window titles: a user arrived (1), or the room closed
// and the queues are emptied (3). Each request is the 72-byte copy-data
// record with the user id at byte 20.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

constexpr DWORD_PTR kPhotoUserArrived = 1;
constexpr DWORD_PTR kPhotoRoomClosed = 3;

void SendPhotoRequest(HWND room, DWORD_PTR command, DWORD userId);
