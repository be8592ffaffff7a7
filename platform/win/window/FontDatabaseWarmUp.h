// Fills Qt's font database on a thread of its own while a program starts.
// Listing the installed fonts (fontconfig reads its configuration and its
// caches of every font) takes a few milliseconds that the first text a
// window measures would otherwise wait for on the window's thread; Qt's font
// database is shared by all threads and locked while it is filled, so the
// window's thread takes the listed fonts as they are, or waits for the rest
// of the listing already under way. Made once the Qt application object
// exists, and kept no longer than it.
#pragma once

#include <thread>

class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    // Waits for the listing to end.
    ~FontDatabaseWarmUp();

    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

private:
    std::thread m_listing;
};
