/*
 * Looks values of the skin's look up by name. ReadAttribute pairs each name with its value from
 * m_look anew on every call, so nothing is cached and a name without an entry yields the caller's
 * fallback.
 */
#include "CSkinRecordFile.h"

#include <string_view>

void* CSkinRecordFile::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<ISkinRecordFile>(this, IID_ISkinRecordFile, VER_ISkinRecordFile_Main, iid, version);
}

LONG CSkinRecordFile::ReadAttribute(LPCTSTR name, LONG fallback)
{
    // The view measures the string it is built from, so null has to be turned away first.
    if (!name)
        return fallback;
    const std::u16string_view asked(name);
    const struct {
        std::u16string_view name;
        LONG value;
    } values[] = {
        {u"background", LONG(m_look.background)},
        {u"text", LONG(m_look.text)},
        {u"disabledText", LONG(m_look.disabledText)},
        {u"frame", LONG(m_look.frame)},
        {u"titleBackground", LONG(m_look.titleBackground)},
        {u"titleText", LONG(m_look.titleText)},
        {u"editBackground", LONG(m_look.editBackground)},
        {u"editText", LONG(m_look.editText)},
        {u"editFrame", LONG(m_look.editFrame)},
        {u"titleHeight", LONG(m_look.titleHeight)},
        {u"fontHeight", LONG(m_look.fontHeight)},
    };
    // Names must match exactly, case included: "frame" finds m_look.frame, "Frame" gives the
    // fallback.
    for (const auto& value : values) {
        if (value.name == asked)
            return value.value;
    }
    return fallback;
}
