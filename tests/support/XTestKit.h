// What tests on the test's X server (XServer.h) ask of it, written once: the
// window a title names (found at once or waited for, with WaitUntil.h's
// wait), where a window is, whether the window manager manages a window and
// how it stacks its windows. Every question goes through xdotool or xprop,
// as a desktop's own tools would ask it; nothing here focuses, raises or
// moves a window.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "WaitUntil.h"
#include "XServer.h"

namespace xkit {

// The first shown window whose title matches `pattern` (a regular
// expression, as xdotool's search takes it), as xdotool names windows (a
// decimal id); "" when there is none.
inline std::string FindWindow(const std::string& pattern)
{
    return XServer::Shared().Output("search --onlyvisible --name \"" + pattern + "\"");
}

// The same, asked until the window is there, for up to `limitMilliseconds`.
inline std::string AwaitWindow(const std::string& pattern, int limitMilliseconds = 10000)
{
    std::string window;
    test_wait::WaitUntil([&] { return !(window = FindWindow(pattern)).empty(); }, limitMilliseconds);
    return window;
}

// Where a window's inside is on the screen, as xdotool reports it.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // What xdotool printed, to show when a check fails.
    std::string said;
};

// The geometry of `window` (its id as xdotool gives it); nothing when
// xdotool gave no whole answer.
inline std::optional<WindowGeometry> GeometryOf(const std::string& window)
{
    WindowGeometry geometry;
    geometry.said = XServer::Shared().WholeOutput("getwindowgeometry --shell " + window);
    const QString said = QString::fromStdString(geometry.said);
    const auto valueOf = [&said](const char* key) -> std::optional<int> {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)),
                                 QRegularExpression::MultilineOption)
                  .match(said);
        if (!match.hasMatch())
            return std::nullopt;
        return match.captured(1).toInt();
    };
    const auto x = valueOf("X");
    const auto y = valueOf("Y");
    const auto width = valueOf("WIDTH");
    const auto height = valueOf("HEIGHT");
    if (!x || !y || !width || !height)
        return std::nullopt;
    geometry.x = *x;
    geometry.y = *y;
    geometry.width = *width;
    geometry.height = *height;
    return geometry;
}

// The window id in an xprop line such as "_NET_ACTIVE_WINDOW(WINDOW):
// window id # 0x400007", as a number; 0 without one.
inline unsigned long WindowIdIn(const std::string& line)
{
    const auto mark = line.find("# 0x");
    return mark == std::string::npos ? 0 : std::stoul(line.substr(mark + 2), nullptr, 16);
}

// The numbers of an xprop line listing windows or cardinals.
inline std::vector<unsigned long> NumbersIn(const std::string& line)
{
    std::vector<unsigned long> numbers;
    const auto start = line.find('#');
    if (start == std::string::npos)
        return numbers;
    const QString rest = QString::fromStdString(line.substr(start + 1));
    for (const QString& word : rest.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.push_back(word.trimmed().toULong(nullptr, 0));
    return numbers;
}

// Whether the window manager manages `window`, shown or iconified; a window
// closed or withdrawn leaves its list.
inline bool Manages(unsigned long window)
{
    const std::vector<unsigned long> managed = NumbersIn(XServer::Shared().Property("root", "_NET_CLIENT_LIST"));
    return std::find(managed.begin(), managed.end(), window) != managed.end();
}

// The windows the window manager manages, in stacking order, the bottom one
// first.
inline std::vector<unsigned long> StackingOrder()
{
    return NumbersIn(XServer::Shared().Property("root", "_NET_CLIENT_LIST_STACKING"));
}

// Whether the window manager stacks `upper` above `lower`; false when
// either is not among its windows.
inline bool StackedAbove(unsigned long upper, unsigned long lower)
{
    const std::vector<unsigned long> stacking = StackingOrder();
    const auto upperAt = std::find(stacking.begin(), stacking.end(), upper);
    const auto lowerAt = std::find(stacking.begin(), stacking.end(), lower);
    return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
}

} // namespace xkit
