// What the turn-based game windows' fuzz targets share: the real game
// dialog linked to the lobby's end of the channel (LinkedGameWindow.h);
// then, for each input, the round is reset and any sequence of scenes and
// game messages reaches the dialog, each followed by a repaint of the table
// and the window messages and timers it queued.
//
// Each step of an input: a kind byte (even: a game message, odd: a scene),
// a sub or status byte, a 16-bit little-endian length, then that many bytes
// of the record (fewer when the input ends). Scenes alternate between
// playing and looking on.
#pragma once

#include "FuzzInput.h"
#include "LinkedGameWindow.h"

template <class Dialog>
void FeedScenesAndMessages(LinkedGameWindow<Dialog>& window, const uint8_t* data, size_t size)
{
    Dialog& dialog = *window.dialog;
    dialog.ResetRoundState();
    bool lookon = false;
    FuzzInput in(data, size);
    while (in.left() >= 4) {
        const uint8_t kind = in.byte();
        const uint8_t code = in.byte();
        const std::vector<uint8_t> record = in.bytes(in.word());
        if (kind % 2 == 0) {
            dialog.HandleGameMessage(WORD(code), record.data(), WORD(record.size()));
        } else {
            dialog.HandleGameScene(BYTE(code), lookon, record.data(), WORD(record.size()));
            lookon = !lookon;
        }
        window.Paint();
        WindowTesting::ProcessPendingMessages();
    }
}
