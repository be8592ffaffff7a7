// Players' faces: the support library's built-in faces and companion icons,
// and the lobby's face files (rank faces, the boy and girl pictures).
#pragma once

class QImage;

namespace faces {

// Forty faces of 40 x 32 side by side, drawn without antialiasing from a
// small set of flat colours so the picture fits 8 bits per pixel.
void BuiltInFaces(QImage& canvas);
// 18 x 18 cells: 0 player, 1 group root, 2 friends, 3 liked, 4 featured,
// 5 companion.
void CompanionTreeImages(QImage& canvas);
// 24 x 16 cells; 6 marks a friend and 12 an unwelcome player.
void CompanionListImages(QImage& canvas);
// One 40 x 40 face for each of 25 levels: a ring of the level's tier
// (bronze, silver, gold, sky, ruby) with one to five stars.
void RankFaces(QImage& canvas);
void BoyFace(QImage& canvas);
void GirlFace(QImage& canvas);

} // namespace faces
