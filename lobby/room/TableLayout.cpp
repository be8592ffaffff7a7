/*
 * Turns a table picture's INI file into a TableLayout: where the lock, table number, start button
 * and each chair's parts go. A program name is cut down to a folder key, the key picks the skin's
 * own file or the common one, and the reader fills the layout from that path. The functions share
 * no state, and a missing coordinate falls back to a default instead of failing the read.
 */
#include "TableLayout.h"

#include "IniFile.h"

namespace {

int readInt(const CINIFile& ini, const CString& section, const CString& key, int fallback)
{
    return ini.GetKeyVal(section, key, fallback);
}

// `format` must hold exactly one %d: name%d_x0 with chair 2 gives name2_x0.
CString keyOf(const char16_t* format, int chair)
{
    CString key;
    key.Format(format, chair);
    return key;
}

} // namespace

std::optional<TableLayout> ReadTableLayout(const CString& path, WORD chairCount)
{
    const CINIFile ini(path);
    // A file without the key counts as version 1; any other version yields no layout.
    if (ini.GetKeyVal(u"CONFIG", u"version", 1) != 1)
        return std::nullopt;
    CString section;
    // Each table size has its own section: 4 chairs read TABLE-4-CHAIR.
    section.Format(u"TABLE-%d-CHAIR", int(chairCount));
    TableLayout layout;
    layout.tableFace = static_cast<WORD>(readInt(ini, section, u"TableFace", 1));
    layout.lock = CPoint(readInt(ini, section, u"lock_x", 117), readInt(ini, section, u"lock_y", 48));
    layout.index = CRect(readInt(ini, section, u"index_x0", 0), readInt(ini, section, u"index_y0", 0),
                         readInt(ini, section, u"index_x1", 0), readInt(ini, section, u"index_y1", 0));
    // A COLORREF keeps red in its low byte, so 255 in the file is red, not blue.
    layout.indexColour = static_cast<COLORREF>(readInt(ini, section, u"index_color", 0xFFFFFF));
    layout.startButton = CPoint(readInt(ini, section, u"startbtn_x", 0), readInt(ini, section, u"startbtn_y", 0));
    // Such rooms return before hasChairs is set and before chairs or offsets are read.
    if (chairCount >= 100)
        return layout;
    layout.hasChairs = true;
    // Fills every slot of the array, whatever chairCount is; a chair the section does not describe
    // gets empty rectangles and zero points.
    for (int chair = 0; chair < int(layout.chairs.size()); ++chair) {
        TableChairLayout& c = layout.chairs[size_t(chair)];
        c.name = CRect(readInt(ini, section, keyOf(u"name%d_x0", chair), 0), readInt(ini, section, keyOf(u"name%d_y0", chair), 0),
                       readInt(ini, section, keyOf(u"name%d_x1", chair), 0), readInt(ini, section, keyOf(u"name%d_y1", chair), 0));
        c.chair = CRect(readInt(ini, section, keyOf(u"chair%d_x0", chair), 0),
                        readInt(ini, section, keyOf(u"chair%d_y0", chair), 0),
                        readInt(ini, section, keyOf(u"chair%d_x1", chair), 0),
                        readInt(ini, section, keyOf(u"chair%d_y1", chair), 0));
        c.ready = CPoint(readInt(ini, section, keyOf(u"ready%d_x", chair), 0), readInt(ini, section, keyOf(u"ready%d_y", chair), 0));
        c.logo = CPoint(readInt(ini, section, keyOf(u"logo%d_x", chair), 0), readInt(ini, section, keyOf(u"logo%d_y", chair), 0));
        c.format = readInt(ini, section, keyOf(u"format%d", chair), 0);
    }
    // The order here is the first index of layout.offsets.
    static const char16_t* const offsetSections[4] = {u"BOY-OFFSET", u"BOY-PLAY-OFFSET", u"GIRL-OFFSET",
                                                      u"GIRL-PLAY-OFFSET"};
    for (size_t which = 0; which < 4; ++which) {
        for (int level = 1; level <= 21; ++level) {
            for (int position = 0; position < 4; ++position) {
                CString x;
                CString y;
                x.Format(u"logo%d_%02dx", level, position);
                y.Format(u"logo%d_%02dy", level, position);
                // Levels count from 1 in the keys but from 0 in the array: logo3_02x under
                // BOY-OFFSET lands in offsets[0][2][2].
                layout.offsets[which][size_t(level - 1)][size_t(position)]
                    = CPoint(readInt(ini, offsetSections[which], x, 0), readInt(ini, offsetSections[which], y, 0));
            }
        }
    }
    return layout;
}

// Takes the part before the first underscore, so Abc_Def.exe gives Abc. With no underscore, or one
// in front, the last four characters are dropped unchecked: Land.exe gives Land, and a name of
// four characters or fewer gives an empty key.
CString TableResourceKey(const CString& programName)
{
    const std::u16string& name = programName.str();
    const size_t underscore = name.find(u'_');
    if (underscore != std::u16string::npos && underscore >= 1)
        return CString(name.substr(0, underscore));
    return CString(name.size() > 4 ? name.substr(0, name.size() - 4) : std::u16string());
}

// No separator is added after either folder, so both must end with one. The common path is
// returned without checking that it exists.
CString TableLayoutPath(const CString& skinFolder, const CString& programFolder, const CString& key)
{
    const CString own = skinFolder + key + u"/TableConfig.ini";
    if (CINIFile::IsFileExist(own))
        return own;
    return programFolder + u"Images/Room/TableConfig.ini";
}
