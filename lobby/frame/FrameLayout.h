// Where the main frame puts its children for a client size: the splitter
// between the left panel and the view, the title buttons at the top right,
// the toolbar and the advertisement pane in the top band, the hall and room
// buttons over the view, the list tabs and the server tree in the panel.
// Plain arithmetic over the sizes the windows have and the skin's layout
// settings, so that the window code only applies the result.
#pragma once

#include <optional>
#include <vector>

#include "Geometry.h"
#include "WinTypes.h"

// The frame's fixed bands: the top band's height, the margins, and where
// the content (the splitter, the hall button) starts below the top band.
constexpr int kFrameTopHeight = 119;
constexpr int kFrameBottomMargin = 1;
constexpr int kFrameLeftMargin = 0;
constexpr int kFrameRightMargin = 5;
constexpr int kFrameContentTop = kFrameTopHeight - 24;

// The layout values of section HALL of Images/skin.ini, with their defaults.
struct FrameLayoutSettings {
    int treeTop = 60;                // TOPHEIGHT
    int advertShown = 1;             // HALL_ADV1_SHOW
    int advertFromLeft = 1;          // HALL_ADV1_FROM_LEFT
    int advertWidth = 250;           // HALL_ADV_WIDTH
    int advertY = 0;                 // HALL_ADVY
    int advertHeight = 58;           // HALL_ADV_HEIGHT
    int advertLeftToLeft = 280;      // HALL_ADV1_LEFT_TO_LEFT
    int advertRightToRight = 280;    // HALL_ADV1_RIGHT_TO_RIGHT
    int toolbarFromLeft = 1;         // TOOLBAR_FROM_LEFT
    int toolbarFirstToLeft = 505;    // TOOLBAR_FIRST_TO_LEFT
    int toolbarLastToRight = 100;    // TOOLBAR_LAST_TO_RIGHT
    int toolbarFirstY = 1;           // TOOLBAR_FIRST_POSY
    int toolbarSpace = 1;            // TOOLBAR_SPACE
};

// What the layout starts from: the client size and the sizes and states the
// frame's windows have now.
struct FrameLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int splitterWindowWidth = 0;     // the splitter window's own width
    int splitterLeft = 0;            // where the splitter is now
    bool splitterPlaced = false;
    bool panelHidden = false;
    int minimiseWidth = 0;
    int maximiseWidth = 0;
    int closeWidth = 0;
    // The widths of the toolbar buttons that have a window, in order.
    std::vector<int> toolbarWidths;
    // The toolbar's width as counted when the buttons were made.
    int toolbarWidth = 0;
    SIZE hallButton{0, 0};
    int optionsButtonWidth = 0;
    int serverTabHeight = 0;
};

struct FramePlacement {
    RECT splitter{};
    bool splitterPlaced = false;
    // The splitter's drag range; none while the panel is hidden.
    std::optional<POINT> splitterRange;   // x: lower, y: upper
    POINT colourButton{};
    POINT minimiseButton{};
    POINT maximiseButton{};
    POINT closeButton{};
    POINT copyIdButton{};
    // The server tree's place; none while the panel is hidden.
    std::optional<RECT> serverTree;
    RECT advert{};
    bool advertVisible = false;
    // One entry per toolbar button of the input; none for a button of
    // width 0, which stays where it is.
    std::vector<std::optional<POINT>> toolbar;
    POINT hallButton{};
    POINT roomButton{};
    RECT view{};
    POINT serverTab{};
    POINT companionTab{};
    POINT switchAccountButton{};
    POINT optionsButton{};
};

FramePlacement LayOutFrame(const FrameLayoutInput& input, const FrameLayoutSettings& settings);
