// CSkinRecordFile: the skin record the lobby hands to
// CSkinAttribute::LoadSkinAttribute through its IGameBase face. It answers
// ISkinRecordFile, which gives each value of the skin's look by name; this
// record holds the default skin.
//
// What the programs call: construction with the application,
// QueryInterface(IID_IGameBase, 0x01020100) for the face given to
// LoadSkinAttribute.
#pragma once

#include "CString.h"
#include "GameBase.h"
#include "SkinLook.h"

// {6B0E51C4-2F3A-4D8E-9C71-3A5D0F8E42B1}
inline constexpr GUID IID_ISkinRecordFile = {0x6B0E51C4, 0x2F3A, 0x4D8E, {0x9C, 0x71, 0x3A, 0x5D, 0x0F, 0x8E, 0x42, 0xB1}};
constexpr BYTE VER_ISkinRecordFile_Main = 1;

class ISkinRecordFile : public IGameBase {
public:
    // The value named `name` (the names are those of SkinLook's members,
    // "background", "titleHeight", ...), or `fallback` when the record gives none.
    virtual LONG ReadAttribute(LPCTSTR name, LONG fallback) = 0;

protected:
    ~ISkinRecordFile() = default;
};

class CSkinRecordFile : public ISkinRecordFile {
public:
    CSkinRecordFile() = default;
    explicit CSkinRecordFile(const SkinLook& look) : m_look(look) {}
    virtual ~CSkinRecordFile() = default;

    bool IsValid() override { return true; }
    // The record belongs to its owner (a member of the application), so
    // releasing the face does not destroy it.
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;
    LONG ReadAttribute(LPCTSTR name, LONG fallback) override;

private:
    SkinLook m_look;
};
