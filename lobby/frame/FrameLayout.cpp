/*
 * Computes the child positions in one pass from the client size, the current window sizes and the
 * skin settings. The splitter comes first, because its edges bound the server tree on its left and
 * the hall button, room button and view on its right. The title and account buttons hang from the
 * right client edge instead. The toolbar is laid out before the advertisement pane, whose
 * visibility depends on it.
 */
#include "FrameLayout.h"

namespace {

RECT RectOf(int x, int y, int width, int height)
{
    return RECT{x, y, x + width, y + height};
}

}

FramePlacement LayOutFrame(const FrameLayoutInput& input, const FrameLayoutSettings& settings)
{
    FramePlacement placed;
    const int cx = input.clientWidth;
    const int cy = input.clientHeight;

    // The splitter: at the left edge with the panel hidden, otherwise kept
    // between a quarter and a half of the width.
    const int s = input.splitterWindowWidth > 7 ? input.splitterWindowWidth : 8;
    int left = input.splitterLeft;
    placed.splitterPlaced = input.splitterPlaced;
    if (input.panelHidden) {
        // The placed flag is left as it came, so a frame first laid out with the panel hidden
        // still starts at a quarter once it opens.
        left = 0;
    } else {
        const int lower = cx / 4;
        const int upper = cx / 2;
        if (!placed.splitterPlaced) {
            left = lower;
            placed.splitterPlaced = true;
        }
        placed.splitterRange = POINT{lower, upper};
        if (left < lower)
            left = lower;
        // Tested last, so the upper limit wins when both cannot hold. At a client width of 1024
        // and a splitter of 8, left stays within 256 to 504.
        if (left + s > upper)
            left = upper - s;
    }
    const int right = left + s;
    const int top = kFrameContentTop;
    const int bottom = cy - kFrameBottomMargin;
    placed.splitter = RECT{left, top, right, bottom};

    // The sum makes the close button end 8 pixels before the right edge: the 24 taken here less
    // the 16 added below.
    const int o = cx - 24 - input.closeWidth - input.minimiseWidth - input.maximiseWidth;
    placed.colourButton = POINT{o - input.minimiseWidth + 19, 7};
    placed.minimiseButton = POINT{o + 16, 5};
    placed.maximiseButton = POINT{o + input.minimiseWidth + 16, 5};
    placed.closeButton = POINT{o + input.minimiseWidth + input.maximiseWidth + 16, 5};
    placed.copyIdButton = POINT{265, 158};

    if (!input.panelHidden) {
        placed.serverTree =
            RectOf(7, settings.treeTop + 170, left - 7, cy - settings.treeTop - 172);
    }

    // The toolbar, then whether the advertisement pane fits beside it.
    const int toolbarFirstX = settings.toolbarFromLeft == 1
                                  ? settings.toolbarFirstToLeft
                                  : cx - (settings.toolbarLastToRight + input.toolbarWidth);
    int x = toolbarFirstX;
    int lastWidth = 0;
    for (const int width : input.toolbarWidths) {
        lastWidth = width;
        if (width > 0) {
            placed.toolbar.push_back(POINT{x, settings.toolbarFirstY});
            x += width + settings.toolbarSpace;
        } else {
            // The empty entry keeps the result's indexes in step with the input's widths.
            placed.toolbar.push_back(std::nullopt);
        }
    }
    const int advertX = settings.advertFromLeft == 1 ? settings.advertLeftToLeft
                                                     : cx - settings.advertWidth - settings.advertRightToRight;
    // With the default settings the pane would end at 280 + 250 = 530, past the toolbar's start at
    // 505, so it is hidden.
    const bool runsIntoToolbar = settings.advertFromLeft == 1
                                     ? advertX + settings.advertWidth > toolbarFirstX
                                     : advertX < x + lastWidth + settings.toolbarSpace;
    placed.advertVisible = !runsIntoToolbar && settings.advertShown == 1;
    placed.advert = RectOf(advertX, settings.advertY, settings.advertWidth, settings.advertHeight);

    placed.hallButton = POINT{right + 5, top};
    placed.roomButton = POINT{right + input.hallButton.cx + 15, top};
    const int viewTop = top + input.hallButton.cy;
    placed.view = RectOf(right, viewTop, cx - kFrameRightMargin - right, bottom - viewTop);

    placed.serverTab = POINT{kFrameLeftMargin + 5, kFrameTopHeight - 19};
    placed.companionTab = POINT{kFrameLeftMargin + 5, kFrameTopHeight - 18 + input.serverTabHeight};
    const int w = input.optionsButtonWidth;
    placed.switchAccountButton = POINT{cx - (w + 6) - 8, top};
    placed.optionsButton = POINT{cx - 2 * (w + 6) - 8, top};
    return placed;
}
