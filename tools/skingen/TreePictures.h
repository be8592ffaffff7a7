// The server tree: its image strip, the expand buttons, the hot and new
// badges, and the skinned scroll bar's bitmap.
#pragma once

class QImage;

namespace tree {

// Eleven 18 x 18 cells: 0 built-in root, 1 type, 2 station, 3 not
// installed, 4 installed without logo, 5 server, 6 cards, 7 dice, 8 locked,
// 9 web or flash game, 10 featured.
void ItemImages(QImage& canvas);
void CollapsedButton(QImage& canvas);
void ExpandedButton(QImage& canvas);
void HotBadge(QImage& canvas);
void NewBadge(QImage& canvas);

// 16 x 16 cells, one column per button state (normal, hover, pressed,
// disabled), rows: up, down, left and right arrow buttons, vertical thumb,
// horizontal thumb, vertical track, horizontal track, size box. Thumbs are
// stretched with 4-pixel ends kept; tracks are tiled.
void ScrollBar(QImage& canvas);

} // namespace tree
