/*
 * Lists the font families for the side effect alone; the result is dropped.
 */
#include "FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

FontDatabaseWarmUp::FontDatabaseWarmUp() : m_listing([] { QFontDatabase::families(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    // Destroying a joinable std::thread would end the program.
    m_listing.join();
}
