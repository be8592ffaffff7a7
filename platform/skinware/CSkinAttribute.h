// CSkinAttribute: the skin's look shared by every skinned window of the
// program: its colours, the skinned dialogs' title-bar height and the
// default font. Until LoadSkinAttribute runs, the default skin's values hold.
//
// What the programs call: CSkinAttribute::LoadSkinAttribute(IGameBase* of
// the skin record file) at start-up (result not looked at); the default
// font "when there is one", and the background, frame and text colours.
#pragma once

#include "CDC.h"
#include "GameBase.h"
#include "GdiObjects.h"
#include "SkinLook.h"

class CSkinAttribute {
public:
    // Reads every value of the look from the record file's ISkinRecordFile
    // face. False, changing nothing, when there is no record or it does not
    // answer that face; values it does not give keep their current ones.
    // Only sane values are taken: a colour is 0x00BBGGRR, the title height
    // 0 to 200 pixels and the font height 6 to 72 pixels.
    static bool LoadSkinAttribute(IGameBase* recordFile);

    static const SkinLook& Look();
    // The default font, null when it could not be made.
    static CFont* GetDefaultFont();
    // A solid brush of the background colour, and one of the edit
    // background; they live as long as the program.
    static HBRUSH BackgroundBrush();
    static HBRUSH EditBrush();
};
