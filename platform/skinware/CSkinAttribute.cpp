/*
 * Keeps one look for the whole process, with the font and two brushes made from it, and fills it
 * from a skin record. The first use of Shared builds all of it from SkinLook's own defaults;
 * LoadSkinAttribute then edits a copy, stores it and rebuilds the GDI objects. Drawing code should
 * fetch brushes and font at each use, because a reload replaces them.
 */
#include "CSkinAttribute.h"

#include "CSkinRecordFile.h"

namespace {

struct SharedLook {
    SkinLook look;
    CFont font;
    CBrush background;
    CBrush edit;

    SharedLook() { Rebuild(); }

    // Old handles are deleted before new ones are made, so a brush handle fetched before a reload
    // is dead after it.
    void Rebuild()
    {
        font.DeleteObject();
        background.DeleteObject();
        edit.DeleteObject();
        font.CreateFont(-look.fontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
        background.CreateSolidBrush(look.background);
        edit.CreateSolidBrush(look.editBackground);
    }
};

SharedLook& Shared()
{
    static SharedLook shared;
    return shared;
}

// The current value goes in as the default, and a result with any of its top eight bits set is
// dropped: 0x00C08040 is taken, -1 is not.
void ReadColour(ISkinRecordFile& record, LPCTSTR name, COLORREF& value)
{
    LONG read = record.ReadAttribute(name, LONG(value));
    if ((DWORD(read) & 0xFF000000u) == 0)
        value = COLORREF(read);
}

// Both limits are allowed, and a value outside them is dropped, not clamped: a titleHeight of 201
// leaves the old height.
void ReadNumber(ISkinRecordFile& record, LPCTSTR name, int low, int high, int& value)
{
    LONG read = record.ReadAttribute(name, value);
    if (read >= low && read <= high)
        value = int(read);
}

}

bool CSkinAttribute::LoadSkinAttribute(IGameBase* recordFile)
{
    if (!recordFile || !recordFile->IsValid())
        return false;
    auto* record = static_cast<ISkinRecordFile*>(
        recordFile->QueryInterface(IID_ISkinRecordFile, 0x01000000u | (DWORD(VER_ISkinRecordFile_Main) << 16) | 0x0100u));
    if (!record)
        return false;
    SkinLook look = Shared().look;
    ReadColour(*record, u"background", look.background);
    ReadColour(*record, u"text", look.text);
    ReadColour(*record, u"disabledText", look.disabledText);
    ReadColour(*record, u"frame", look.frame);
    ReadColour(*record, u"titleBackground", look.titleBackground);
    ReadColour(*record, u"titleText", look.titleText);
    ReadColour(*record, u"editBackground", look.editBackground);
    ReadColour(*record, u"editText", look.editText);
    ReadColour(*record, u"editFrame", look.editFrame);
    ReadNumber(*record, u"titleHeight", 0, 200, look.titleHeight);
    ReadNumber(*record, u"fontHeight", 6, 72, look.fontHeight);
    Shared().look = look;
    Shared().Rebuild();
    return true;
}

const SkinLook& CSkinAttribute::Look()
{
    return Shared().look;
}

CFont* CSkinAttribute::GetDefaultFont()
{
    CFont& font = Shared().font;
    return font.GetSafeHandle() ? &font : nullptr;
}

HBRUSH CSkinAttribute::BackgroundBrush()
{
    return Shared().background;
}

HBRUSH CSkinAttribute::EditBrush()
{
    return Shared().edit;
}
