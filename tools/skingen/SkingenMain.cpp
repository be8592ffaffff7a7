// jv_skingen --hall DIR --resources DIR
// Draws every picture of the default skin: those the programs load from
// their folder into DIR given with --hall, the programs' and libraries'
// resource pictures into the folder given with --resources.
#include <cstdio>
#include <string>

#include <QGuiApplication>

#include "PictureWriter.h"
#include "SkinTable.h"

int main(int argc, char** argv)
{
    std::string hallFolder;
    std::string resourceFolder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--hall")
            hallFolder = argv[i + 1];
        else if (option == "--resources")
            resourceFolder = argv[i + 1];
    }
    if (hallFolder.empty() || resourceFolder.empty() || argc != 5) {
        std::fprintf(stderr, "usage: jv_skingen --hall DIR --resources DIR\n");
        return 2;
    }
    // The pictures are painted into plain images, so no screen or window
    // system is needed: the offscreen platform gives the pictures with
    // words on them (chip values, table labels, captions, the mahjong
    // tiles' characters) their fonts, and lets Qt find its image format
    // plugins (JPG).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    int failures = 0;
    for (const SkinPicture& picture : SkinPictures()) {
        const std::string& root = picture.root == OutputRoot::ProgramFolder ? hallFolder : resourceFolder;
        const std::string path = root + "/" + std::string(picture.path);
        std::string error;
        if (!WritePicture(picture, path, error)) {
            std::fprintf(stderr, "jv_skingen: %s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
