// The report a program linked with the first-pictures recorder
// (FirstPicturesRecorder.cpp) writes, as the tests of the first-picture
// lists read it, and what those tests compare and print of it.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace first_pictures {

struct Report {
    std::string window;
    std::vector<std::string> listed;
    std::vector<std::string> loaded;
    std::size_t beforeShow = 0;
};

inline Report ReadReport(const std::string& path)
{
    Report report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("window ", 0) == 0)
            report.window = line.substr(7);
        else if (line.rfind("listed ", 0) == 0)
            report.listed.push_back(line.substr(7));
        else if (line.rfind("loaded ", 0) == 0)
            report.loaded.push_back(line.substr(7));
        else if (line.rfind("shown ", 0) == 0)
            report.beforeShow = std::stoul(line.substr(6));
    }
    return report;
}

// The skins' pictures among the first `count` loads, each at its first load.
inline std::vector<std::string> FirstSkinLoads(const std::vector<std::string>& loaded, const std::string& skins,
                                               std::size_t count)
{
    std::vector<std::string> first;
    for (std::size_t i = 0; i < std::min(count, loaded.size()); ++i) {
        const std::string& path = loaded[i];
        if (path.rfind(skins, 0) == 0 && std::find(first.begin(), first.end(), path) == first.end())
            first.push_back(path);
    }
    return first;
}

// The paths one to a line, without the skins' folder.
inline std::string Lines(const std::vector<std::string>& paths, const std::string& skins)
{
    std::string text;
    for (const std::string& path : paths)
        text += "  " + path.substr(skins.size()) + "\n";
    return text.empty() ? "  (none)\n" : text;
}

}
