// The pictures of a game's skin folder that its window loads before it is
// first shown, in the order it loads them, decoded ahead while the client
// starts (PicturePrefetch). A client makes one in main() right after the
// Qt application object, from the list of the client's first pictures
// (its *FirstPictures.h), and keeps it to the end of main().
#pragma once

#include <span>
#include <vector>

#include "Global.h"
#include "PicturePrefetch.h"

class SkinPicturePrefetch : public PicturePrefetch {
public:
    SkinPicturePrefetch(const char16_t* skinKey, std::span<const char16_t* const> files)
        : PicturePrefetch(Paths(skinKey, files))
    {
    }

private:
    static std::vector<CString> Paths(const char16_t* skinKey, std::span<const char16_t* const> files)
    {
        const CString folder = CGlobal::instance().GetGameSkinPath(skinKey);
        std::vector<CString> paths;
        for (const char16_t* file : files)
            paths.push_back(folder + file);
        return paths;
    }
};
