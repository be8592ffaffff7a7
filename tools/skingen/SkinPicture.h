// One picture of the default skin: where it goes, its size, how its
// transparent parts are stored and the function that draws it.
#pragma once

#include <string_view>

class QImage;

// The folder a picture is written under.
enum class OutputRoot {
    ProgramFolder, // the program folder the programs load their skin from
    Resources,     // the folder the build packs into program and library resources
};

enum class PictureFormat {
    Bmp24, // 24-bit BMP
    Bmp8,  // 8-bit BMP with a palette of the colours used
    Png,   // 32-bit PNG with alpha
    Jpg,
    Icon,  // ICO holding the picture at 32 x 32 and 16 x 16, PNG inside
};

// How the parts outside the drawn shapes are stored.
enum class Transparency {
    Opaque,        // every pixel drawn; the matte shows where a painter left gaps
    MagentaKey,    // outside is exactly RGB(255, 0, 255), edges are hard
    Alpha,         // outside has alpha 0 (its colour magenta, so a colour-keyed copy drops it too)
    BlackOutside,  // outside has alpha 0 and colour black, inside never pure black (region key black)
};

struct SkinPicture {
    OutputRoot root;
    std::string_view path; // relative to the root, '/' separated
    int width;
    int height;
    PictureFormat format;
    Transparency transparency;
    unsigned matte;        // 0xRRGGBB the soft edges of a keyed or opaque picture are blended onto
    void (*paint)(QImage& canvas);
};
