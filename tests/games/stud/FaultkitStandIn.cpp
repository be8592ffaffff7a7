// A stand-in for the optional fault reporter, built into the stud tests'
// program folder as Faultkit: its entry appends the build text it is given
// to the file that JV_FAULTKIT_LOG names, one line per call.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void callpro(const char* buildText)
{
    const char* path = std::getenv("JV_FAULTKIT_LOG");
    if (!path || !buildText)
        return;
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "%s\n", buildText);
        std::fclose(log);
    }
}
