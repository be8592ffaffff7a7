// libcurl comes into a process with its first HTTP request, not with the
// program: checked in a fresh process of its own, since any request made
// before in this one would have loaded it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "CurlLibrary.h"
#include "HttpClient.h"

namespace {

bool CurlIsMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/libcurl.so") != std::string::npos)
            return true;
    }
    return false;
}

TEST(CurlLibraryTest, LoadedByTheFirstRequestAndKept)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = CurlIsMapped();
            const bool checked = IsHttpAddress(u"http://127.0.0.1/");
            const CurlCalls* first = Curl();
            const bool after = CurlIsMapped();
            std::_Exit(!before && checked && first != nullptr && first == Curl() && after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}
