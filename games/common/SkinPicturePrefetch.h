// The pictures of a game's skin folder that its window loads before it is
// first shown, in the order it loads them, decoded ahead while the client
// starts (PicturePrefetch). A client makes one in main() right after the
// Qt application object and keeps it to the end of main().
#pragma once

#include <initializer_list>
#include <vector>

#include "Global.h"
#include "PicturePrefetch.h"

class SkinPicturePrefetch : public PicturePrefetch {
public:
    SkinPicturePrefetch(const char16_t* skinKey, std::initializer_list<const char16_t*> files)
        : PicturePrefetch(Paths(skinKey, files))
    {
    }

private:
    static std::vector<CString> Paths(const char16_t* skinKey, std::initializer_list<const char16_t*> files)
    {
        const CString folder = CGlobal::instance().GetGameSkinPath(skinKey);
        std::vector<CString> paths;
        for (const char16_t* file : files)
            paths.push_back(folder + file);
        return paths;
    }
};
