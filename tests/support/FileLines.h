// The lines of a file written by another program of a test, such as a
// scripted server's record of the requests it was sent or a client's log,
// read afresh at each look (the writer may still be adding to it).
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace test_files {

inline std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace test_files
