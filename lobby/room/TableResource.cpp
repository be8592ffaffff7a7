/*
 * Gathers what one room's tables look like and keeps it for drawing. Load wipes the former room's
 * pictures, reads the layout, settles the VIP switch and, with the client program present, picks
 * each picture from a list of fallbacks. The cell sizes follow the loaded table picture, or fixed
 * sizes without one. Other pictures are fetched by relative path while drawing and cached until
 * the next Clear or Load.
 */
#include "TableResource.h"

#include "IniFile.h"

namespace {

// The lobby's own lock and ready pictures.
constexpr UINT kLockBitmap = 132;
constexpr UINT kReadyBitmap = 133;

CString Formatted(const char16_t* format, const CString& first, const CString& second = CString())
{
    CString text;
    text.Format(format, first.GetString(), second.GetString());
    return text;
}

// Tries the paths in order and stops at the first that exists and loads, so a file that fails to
// load passes the turn to the next. When none loads, the image is destroyed, and IsNull then tells
// the drawing code.
bool LoadFirst(CPngImage& image, std::initializer_list<CString> paths)
{
    for (const CString& path : paths) {
        if (!path.IsEmpty() && CINIFile::IsFileExist(path) && image.LoadImage(path))
            return true;
    }
    image.DestroyImage();
    return false;
}

void LoadOrResource(CSkinImage& image, const CString& path, UINT resource)
{
    if (CINIFile::IsFileExist(path))
        image.SetLoadInfo(path, true);
    else
        image.SetLoadInfo(resource, nullptr, true);
}

} // namespace

void CTableResource::Clear()
{
    m_layout = TableLayout {};
    m_vip = false;
    m_table.DestroyImage();
    m_playing.DestroyImage();
    m_lock.RemoveLoadInfo();
    m_ready.RemoveLoadInfo();
    m_pictures.clear();
}

bool CTableResource::Load(const TableResourcePaths& paths)
{
    // Clearing comes before the layout is read, so a failed layout leaves defaults and empty
    // slots, not a mix of two rooms.
    Clear();
    m_programFolder = paths.programFolder;
    const std::optional<TableLayout> layout
        = ReadTableLayout(TableLayoutPath(paths.skinFolder, paths.programFolder, paths.key), paths.chairCount);
    if (!layout)
        return false;
    m_layout = *layout;
    // The switch comes from the lobby's own file even when the game has a layout of its own; a
    // missing key counts as 0, not VIP.
    if (paths.chairCount == 2) {
        const CINIFile lobbyLayout(paths.programFolder + u"Images/Room/TableConfig.ini");
        m_vip = lobbyLayout.GetKeyVal(u"TABLE-2-CHAIR", u"VIPTABLE", 0) != 0;
    }
    if (!paths.clientPresent)
        return true;

    const CString& app = paths.programFolder;
    const CString& skin = paths.skinFolder;
    LoadOrResource(m_lock, Formatted(u"%sImages/%s/Locker.bmp", app, paths.key), kLockBitmap);
    LoadOrResource(m_ready, Formatted(u"%sImages/%s/UserReady.bmp", app, paths.key), kReadyBitmap);
    CString chairs;
    chairs.Format(u"%d", int(paths.chairCount));
    const bool vip = m_vip;
    // For a VIP room the lobby's picture takes the place of the game's own, which is then not
    // tried at all. With 6 chairs the skin's names are Room/table6playing.PNG, then
    // Room/playing.PNG.
    LoadFirst(m_playing, {vip ? app + u"Images/Room/vip-tableplaying.png" : Formatted(u"%sImages/%s/TablePlaying.png", app, paths.key),
                          skin + u"Room/table" + chairs + u"playing.PNG", skin + u"Room/playing.PNG"});
    LoadFirst(m_table, {vip ? app + u"Images/Room/vip-table.png" : Formatted(u"%sImages/%s/Table.png", app, paths.key),
                        skin + u"Room/table" + chairs + u".PNG", skin + u"Room/table4.PNG"});
    if (!m_table.IsNull()) {
        CDC probe;
        if (probe.CreateCompatibleDC(nullptr)) {
            CBitmap pixel;
            if (pixel.CreateCompatibleBitmap(&probe, 1, 1)) {
                CBitmap* old = probe.SelectObject(&pixel);
                // The pixel starts as the present background, so that there is a defined colour
                // beneath the picture's top left pixel; the result read back becomes the new
                // background.
                probe.FillSolidRect(0, 0, 1, 1, m_background);
                m_table.DrawImage(&probe, 0, 0, 1, 1, 0, 0);
                m_background = probe.GetPixel(0, 0) & 0xFFFFFF;
                // GDI cannot delete a bitmap that is still selected into a device context, so the
                // old one goes back before `pixel` is destroyed.
                probe.SelectObject(old);
            }
        }
    }
    return true;
}

int CTableResource::CellWidth() const
{
    return m_table.IsNull() ? kDrawnCellWidth : std::max(1, m_table.GetWidth());
}

int CTableResource::CellHeight() const
{
    return m_table.IsNull() ? kDrawnCellHeight : std::max(1, m_table.GetHeight());
}

CSkinImage* CTableResource::ProgramPicture(const CString& relativePath)
{
    auto found = m_pictures.find(relativePath.str());
    if (found != m_pictures.end())
        return found->second.get();
    // A missing picture is looked for again at the next drawing: a user's
    // photo arrives from the photo loader while the room is open.
    const CString path = m_programFolder + relativePath;
    if (!CINIFile::IsFileExist(path))
        return nullptr;
    auto picture = std::make_unique<CSkinImage>();
    if (!picture->SetLoadInfo(path, true) || picture->IsNull())
        return nullptr;
    // The map holds owning pointers, so the address handed out stays good as more pictures are
    // added, until Clear or the next Load.
    return m_pictures.emplace(relativePath.str(), std::move(picture)).first->second.get();
}
