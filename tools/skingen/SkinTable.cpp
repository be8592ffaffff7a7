/*
 * Builds the single list that the generator walks to produce the default skin. The lobby's own
 * rows are written out here as plain data, and the rows that other areas supply through their
 * Pictures() functions are appended by Joined. Building the list draws nothing: each row only
 * carries a pointer to its painter, which stays uncalled until the main program hands the row to
 * WritePicture. The finished list is made once, on the first call, and is then shared read-only by
 * later callers. A new lobby picture needs one row here plus its painter; a new area needs its
 * header and a call in the second argument of Joined.
 */
#include "SkinTable.h"

#include "BullhandPictures.h"
#include "MahjongPictures.h"
#include "CarwheelPictures.h"
#include "ColorSetPictures.h"
#include "DialogPictures.h"
#include "FacePictures.h"
#include "FramePictures.h"
#include "GemsPictures.h"
#include "LogonPictures.h"
#include "Palette.h"
#include "PlazaPictures.h"
#include "RoomPictures.h"
#include "SmallninePictures.h"
#include "StudPictures.h"
#include "BankItemPictures.h"
#include "TreePictures.h"

namespace {

// Rows with this root are written below the --hall directory. With "--hall out", the path
// "Skin/Hall/GameLogo.png" becomes "out/Skin/Hall/GameLogo.png", so a path here must not start
// with a slash of its own.
constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
// Rows with this root are written below the --resources directory: with "--resources res",
// "jolvogame/icon_107.ico" becomes "res/jolvogame/icon_107.ico". The main program tests only for
// ProgramFolder and sends every other value here, so a third OutputRoot would land in this
// directory until that test is extended.
constexpr OutputRoot kResource = OutputRoot::Resources;
// A 24-bit BMP has no alpha channel, so rows with this format pair it with kOpaque or kKey and
// name a matte. Pairing it with kAlpha would leave the transparency nowhere to be stored.
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
// Used in this table for the 1600 x 32 sheet of built-in faces alone. A palette of eight bits has
// room for 256 colours at most, and the magenta key takes one of them when the row is keyed.
constexpr PictureFormat kBmp8 = PictureFormat::Bmp8;
// PNG can hold alpha but does not force it: the message box background is stored opaque and the
// registration background is keyed with magenta, both as PNG. The transparency column decides, not
// the file extension.
constexpr PictureFormat kPng = PictureFormat::Png;
// JPG has no alpha and its lossy compression shifts colours, so an exact magenta key would not
// survive. Each JPG row is therefore kOpaque.
constexpr PictureFormat kJpg = PictureFormat::Jpg;
// Icon rows give 32 x 32, the larger of the two sizes in the file, and use kAlpha with matte 0.
constexpr PictureFormat kIco = PictureFormat::Icon;
// The matte still matters for these rows, as it shows wherever the painter leaves a pixel partly
// or wholly uncovered. Choose the colour the picture will lie against.
constexpr Transparency kOpaque = Transparency::Opaque;
// The matte should be close to the background the picture is shown on. Keyed edges cannot be half
// transparent, so a soft edge pixel keeps a mix of the shape and the matte, and a matte of another
// colour would show as a fringe.
constexpr Transparency kKey = Transparency::MagentaKey;
// Soft edges stay in the alpha channel and need no colour to blend onto, which is why the rows
// with this value pass 0 as their matte.
constexpr Transparency kAlpha = Transparency::Alpha;
// Used here for the logon background alone, whose window shape is taken from the black pixels.
// Black drawn inside the shape would otherwise be cut out as a hole.
constexpr Transparency kBlackOutside = Transparency::BlackOutside;

// Button pictures are four states side by side, so a strip is four cells wide.
constexpr int strip(int cellWidth) { return 4 * cellWidth; }

// The lobby's table followed by the pictures each program keeps in a file of its own.
std::vector<SkinPicture> Joined(std::vector<SkinPicture> table, std::initializer_list<std::vector<SkinPicture>> areas)
{
    // Areas are appended in the order given, after the lobby's rows, and an empty area adds
    // nothing. The elements of an initializer_list are const, so the rows are copied rather than
    // moved; a row is small, and its path is a view, so the text it points to must outlive the
    // list, as string literals do.
    for (const std::vector<SkinPicture>& area : areas)
        table.insert(table.end(), area.begin(), area.end());
    // The parameter is a local object, so returning it moves the vector instead of copying the
    // rows again.
    return table;
}

} // namespace

// Paths: "Skin/Hall/" is the lobby's skin folder, "Images/Hall/" its user
// picture folder, "Images/Room/" the room's pictures; resource files are
// named "<program or library>/<type>_<id>.<ext>".
const std::vector<SkinPicture>& SkinPictures()
{
    // Initialised on the first call, and since C++11 safely even if threads race to it. Columns
    // follow SkinPicture's field order; width and height are both int, so swapping them still
    // compiles. Strips give the full width: strip(26) is 104 pixels for four 26-pixel states. One
    // painter may serve several rows, as TabButton does for two PNGs and a keyed BMP. Nothing
    // removes duplicates, so keep each root and path pair unique across the lobby and the areas.
    static const std::vector<SkinPicture> pictures = Joined({
        // Main frame: borders, bands and the panel head (tinted by the frame).
        {kFolder, "Skin/Hall/GMLIST/FRAME_TL.bmp", 300, 95, kBmp, kOpaque, skin::kMatteFrame, frame::TopLeft},
        {kFolder, "Skin/Hall/GMLIST/FRAME_TM.bmp", 16, 95, kBmp, kOpaque, skin::kMatteFrame, frame::TopMiddle},
        {kFolder, "Skin/Hall/GMLIST/FRAME_TR.bmp", 200, 95, kBmp, kOpaque, skin::kMatteFrame, frame::TopRight},
        {kFolder, "Skin/Hall/GMLIST/FRAME_L.bmp", 7, 64, kBmp, kOpaque, skin::kMatteFrame, frame::LeftBorder},
        {kFolder, "Skin/Hall/GMLIST/FRAME_R.bmp", 5, 64, kBmp, kOpaque, skin::kMatteFrame, frame::RightBorder},
        {kFolder, "Skin/Hall/GMLIST/hallmyself.bmp", 300, 150, kBmp, kOpaque, skin::kMatteFrame, frame::PanelHead},
        {kFolder, "Skin/Hall/GMLIST/GAMELIST_TR.bmp", 16, 25, kBmp, kOpaque, skin::kMatteFrame, frame::ButtonBand},
        {kFolder, "Skin/Hall/GameLogo.png", 240, 88, kPng, kAlpha, 0, frame::Logo},
        // Title buttons.
        {kFolder, "Images/Hall/F_min.png", strip(26), 22, kPng, kAlpha, 0, frame::MinimiseButton},
        {kFolder, "Images/Hall/F_Max.png", strip(26), 22, kPng, kAlpha, 0, frame::MaximiseButton},
        {kFolder, "Images/Hall/F_Restore.png", strip(26), 22, kPng, kAlpha, 0, frame::RestoreButton},
        {kFolder, "Images/Hall/F_Close.png", strip(26), 22, kPng, kAlpha, 0, frame::CloseButton},
        {kFolder, "Images/Hall/F_Color.png", strip(26), 22, kPng, kAlpha, 0, frame::ColourButton},
        // Toolbar: the frame checks the user folder and loads the skin folder's copy.
        {kFolder, "Images/Hall/Title_1.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarHome},
        {kFolder, "Images/Hall/Title_2.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarNews},
        {kFolder, "Images/Hall/Title_3.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarBank},
        {kFolder, "Images/Hall/Title_4.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarPay},
        {kFolder, "Images/Hall/Title_5.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarService},
        {kFolder, "Images/Hall/Title_6.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarFriends},
        {kFolder, "Skin/Hall/Title_1.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarHome},
        {kFolder, "Skin/Hall/Title_2.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarNews},
        {kFolder, "Skin/Hall/Title_3.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarBank},
        {kFolder, "Skin/Hall/Title_4.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarPay},
        {kFolder, "Skin/Hall/Title_5.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarService},
        {kFolder, "Skin/Hall/Title_6.png", strip(64), 60, kPng, kAlpha, 0, frame::ToolbarFriends},
        // Buttons on the band under the header.
        {kFolder, "Skin/Hall/BAR_ITEM_HOME.png", strip(100), 25, kPng, kAlpha, 0, frame::TabButton},
        {kFolder, "Skin/Hall/BAR_BUTTON.png", strip(100), 25, kPng, kAlpha, 0, frame::TabButton},
        {kFolder, "Skin/Hall/BAR_BUTTON.bmp", strip(100), 25, kBmp, kKey, skin::kMatteFrame, frame::TabButton},
        {kFolder, "Skin/Hall/BAR_BUTTON_SWITCH.png", strip(28), 24, kPng, kAlpha, 0, frame::SwitchAccountButton},
        {kFolder, "Skin/Hall/BAR_BUTTON_OPTION.png", strip(28), 24, kPng, kAlpha, 0, frame::OptionsButton},
        {kFolder, "Skin/Hall/copyid.png", strip(22), 20, kPng, kAlpha, 0, frame::CopyIdButton},
        // Splitter bar and its centre button.
        {kFolder, "Skin/Hall/SPLITTER_VOR.bmp", 8, 32, kBmp, kOpaque, skin::kMatteFrame, frame::SplitterVertical},
        {kFolder, "Skin/Hall/SPLITTER_HOR.bmp", 32, 8, kBmp, kOpaque, skin::kMatteFrame, frame::SplitterHorizontal},
        {kFolder, "Skin/Hall/SplitBtnLeft.bmp", strip(8), 48, kBmp, kKey, skin::kMatteLight, frame::SplitButtonLeft},
        {kFolder, "Skin/Hall/SplitBtnRight.bmp", strip(8), 48, kBmp, kKey, skin::kMatteLight, frame::SplitButtonRight},
        // Colour-scheme popup.
        {kFolder, "Images/Hall/ColorSetBack.bmp", 140, 100, kBmp, kKey, skin::kMatteDark, colorset::Background},
        {kResource, "jolvogame/bitmap_328.bmp", 120, 14, kBmp, kOpaque, skin::kMatteDark, colorset::HueChannel},
        {kResource, "jolvogame/bitmap_329.bmp", 120, 14, kBmp, kOpaque, skin::kMatteDark, colorset::SaturationChannel},
        {kResource, "jolvogame/bitmap_325.bmp", 120, 14, kBmp, kOpaque, skin::kMatteDark, colorset::BrightnessChannel},
        {kResource, "jolvogame/bitmap_327.bmp", 9, 14, kBmp, kKey, skin::kMatteDark, colorset::Thumb},
        // Plaza page.
        {kFolder, "Skin/Hall/GMLIST/WEB_TM.bmp", 16, 28, kBmp, kOpaque, skin::kMatteWhite, plaza::TopStrip},
        {kFolder, "Skin/Hall/BT_WEB_BEFORE.png", strip(64), 26, kPng, kAlpha, 0, plaza::WebBack},
        {kFolder, "Skin/Hall/BT_WEB_NEXT.png", strip(64), 26, kPng, kAlpha, 0, plaza::WebForward},
        {kFolder, "Skin/Hall/BT_WEB_REFRESH.png", strip(64), 26, kPng, kAlpha, 0, plaza::WebRefresh},
        {kFolder, "Skin/Hall/BT_WEB_HOME.png", strip(64), 26, kPng, kAlpha, 0, plaza::WebHome},
        {kFolder, "Skin/Hall/BT_WEB_STOP.png", strip(64), 26, kPng, kAlpha, 0, plaza::WebStop},
        {kFolder, "Skin/Hall/potoftp.png", strip(80), 24, kPng, kAlpha, 0, plaza::PhotoUpload},
        {kFolder, "Skin/Hall/pressdui.png", strip(80), 24, kPng, kAlpha, 0, plaza::CharmExchange},
        {kFolder, "Skin/Hall/VIEW/frame_left.jpg", 8, 28, kJpg, kOpaque, skin::kMatteWhite, plaza::ViewFrameLeft},
        {kFolder, "Skin/Hall/VIEW/frame_middle.jpg", 16, 28, kJpg, kOpaque, skin::kMatteWhite, plaza::ViewFrameMiddle},
        {kFolder, "Skin/Hall/VIEW/frame_right.jpg", 8, 28, kJpg, kOpaque, skin::kMatteWhite, plaza::ViewFrameRight},
        {kFolder, "Skin/Hall/ddd.png", 16, 16, kPng, kAlpha, 0, plaza::Bullet},
        {kFolder, "Skin/Hall/frame_bg.jpg", 1024, 768, kJpg, kOpaque, skin::kMatteWhite, plaza::PopupBackground},
        // Logon dialog, its mode buttons and combo boxes.
        {kFolder, "Skin/Hall/loginbg.png", 420, 330, kPng, kBlackOutside, skin::kMatteLogon, logon::LogonBackground},
        {kFolder, "Skin/Hall/go.PNG", strip(100), 34, kPng, kAlpha, 0, logon::GoButton},
        {kFolder, "Skin/Hall/btn_close.PNG", strip(22), 22, kPng, kAlpha, 0, logon::CloseButton},
        {kFolder, "Skin/Hall/btn_regAccount.PNG", strip(92), 28, kPng, kAlpha, 0, logon::RegisterButton},
        {kFolder, "Skin/Hall/btn_clear.PNG", strip(20), 20, kPng, kAlpha, 0, logon::ClearButton},
        {kFolder, "Skin/Hall/btn_getpass.PNG", strip(92), 28, kPng, kAlpha, 0, logon::PasswordButton},
        {kFolder, "Skin/Hall/btn_select.png", strip(22), 22, kPng, kAlpha, 0, logon::AccountModeButton},
        {kFolder, "Skin/Hall/btn_disselect.png", strip(22), 22, kPng, kAlpha, 0, logon::IdModeButton},
        {kFolder, "Skin/Hall/sin.png", 18, 18, kPng, kAlpha, 0, logon::ComboButton},
        // Registration dialog and the digit icons of its picture code.
        {kFolder, "Skin/Hall/ai_bgreg.png", 420, 400, kPng, kKey, skin::kMatteLogon, logon::RegisterBackground},
        {kResource, "jolvogame/icon_288.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon0},
        {kResource, "jolvogame/icon_289.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon1},
        {kResource, "jolvogame/icon_290.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon2},
        {kResource, "jolvogame/icon_291.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon3},
        {kResource, "jolvogame/icon_292.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon4},
        {kResource, "jolvogame/icon_293.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon5},
        {kResource, "jolvogame/icon_294.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon6},
        {kResource, "jolvogame/icon_295.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon7},
        {kResource, "jolvogame/icon_296.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon8},
        {kResource, "jolvogame/icon_297.ico", 32, 32, kIco, kAlpha, 0, logon::DigitIcon9},
        // Message box.
        {kFolder, "Skin/Hall/msgbox_bg.png", 420, 130, kPng, kOpaque, skin::kMatteDark, dialogs::MessageBoxBackground},
        {kFolder, "Skin/Hall/msgbox_btnok.png", strip(76), 28, kPng, kAlpha, 0, dialogs::MessageBoxOk},
        {kFolder, "Skin/Hall/msgbox_btncancel.png", strip(76), 28, kPng, kAlpha, 0, dialogs::MessageBoxCancel},
        {kFolder, "Skin/Hall/msgbox_btnclose.png", strip(20), 20, kPng, kAlpha, 0, dialogs::MessageBoxClose},
        // Status window, switch-account choice, phone check.
        {kFolder, "Skin/Hall/updatebg.png", 320, 90, kPng, kOpaque, skin::kMatteDark, dialogs::StatusBackground},
        {kFolder, "Skin/Hall/updatecancel.png", strip(64), 24, kPng, kAlpha, 0, dialogs::StatusCancel},
        {kFolder, "Skin/Hall/Leave_back.png", 360, 170, kPng, kOpaque, skin::kMatteDark, dialogs::SwitchBackground},
        {kFolder, "Skin/Hall/choose_switch.png", strip(130), 40, kPng, kAlpha, 0, dialogs::SwitchChooseAccount},
        {kFolder, "Skin/Hall/choose_exit.png", strip(130), 40, kPng, kAlpha, 0, dialogs::SwitchChooseExit},
        {kFolder, "Skin/Hall/mess_bg.png", 289, 169, kPng, kOpaque, skin::kMatteWhite, dialogs::PhoneBackground},
        {kFolder, "Skin/Hall/ok.png", strip(64), 24, kPng, kAlpha, 0, dialogs::PhoneOk},
        {kFolder, "Skin/Hall/cancle.png", strip(64), 24, kPng, kAlpha, 0, dialogs::PhoneCancel},
        // Server tree, its badges and scroll bar; the lobby's window icon.
        {kResource, "jolvogame/bitmap_116.bmp", 11 * 18, 18, kBmp, kKey, skin::kMatteLight, tree::ItemImages},
        {kResource, "jolvogame/bitmap_330.bmp", 11, 11, kBmp, kKey, skin::kMatteLight, tree::CollapsedButton},
        {kResource, "jolvogame/bitmap_331.bmp", 11, 11, kBmp, kKey, skin::kMatteLight, tree::ExpandedButton},
        {kResource, "jolvogame/bitmap_144.bmp", 4 * 16, 9 * 16, kBmp, kKey, skin::kMatteLight, tree::ScrollBar},
        {kResource, "jolvogame/icon_107.ico", 32, 32, kIco, kAlpha, 0, frame::AppIcon},
        {kFolder, "Skin/Hall/imgHot.png", 16, 16, kPng, kAlpha, 0, tree::HotBadge},
        {kFolder, "Skin/Hall/newInfo.png", 16, 16, kPng, kAlpha, 0, tree::NewBadge},
        // Faces: the support library's resources and the lobby's face files.
        {kResource, "Lobbykit/bitmap_8000.bmp", 1600, 32, kBmp8, kKey, skin::kMatteLight, faces::BuiltInFaces},
        {kResource, "Lobbykit/bitmap_12001.bmp", 6 * 18, 18, kBmp, kKey, 0xf5ffcd, faces::CompanionTreeImages},
        {kResource, "Lobbykit/bitmap_12002.bmp", 13 * 24, 16, kBmp, kKey, 0xf5ffcd, faces::CompanionListImages},
        {kFolder, "Images/Room/Logo/USER_FACE.bmp", 25 * 40, 40, kBmp, kKey, skin::kMatteFrame, faces::RankFaces},
        {kFolder, "Images/Room/Simple/boy/logo.bmp", 40, 40, kBmp, kKey, skin::kMatteFrame, faces::BoyFace},
        {kFolder, "Images/Room/Simple/girl/logo.bmp", 40, 40, kBmp, kKey, skin::kMatteFrame, faces::GirlFace},
        {kFolder, "Images/Room/Logo/boy2.png", 40, 40, kPng, kAlpha, 0, faces::BoyFace},
        {kFolder, "Images/Room/Logo/girl2.png", 40, 40, kPng, kAlpha, 0, faces::GirlFace},
    }, {
        bullhand_skin::Pictures(),
        mahjong_skin::Pictures(),
        carwheel_skin::Pictures(),
        smallnine_skin::Pictures(),
        room_skin::Pictures(),
        gems_skin::Pictures(),
        stud_skin::Pictures(),
        bank_items_skin::Pictures(),
    });
    // The reference stays valid until the program exits, and the list never changes after it is
    // built, so callers may keep pointers to its rows.
    return pictures;
}
