// What the stud game state's fuzz targets share: the view set up from the
// input's first byte (the own chair, watching, look-on allowed, and which
// chairs are seated), and a server record step (a code word, a one-byte
// length and the bytes) handed to the game as a game message or a scene.
#pragma once

#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "RecordingStudView.h"
#include "StudGame.h"

inline void SetUpFromByte(studtest::RecordingStudView& view, uint8_t setup)
{
    view.own = setup & 3;
    view.lookingOn = (setup & 4) != 0;
    view.lookonAllowed = (setup & 8) != 0;
    for (WORD chair = 0; chair < stud::kChairCount; ++chair) {
        if (setup & (0x10 << chair))
            view.users[chair] = stud::SeatUser{chair + 1u, 1000 * (chair + 1), u"player"};
    }
}

// Whether the game took the record.
inline bool HandleRecordStep(stud::StudGame& game, FuzzInput& in, bool scene)
{
    const uint16_t code = in.word();
    const std::vector<BYTE> record = in.bytes(in.byte());
    return scene ? game.handleGameScene(static_cast<BYTE>(code), record.data(), record.size())
                 : game.handleGameMessage(code, record.data(), record.size());
}
