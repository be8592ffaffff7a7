/*
 * Works out the folder from environment variables, with the home folder as fallback, and creates
 * what is missing. An empty string carries a failure from the helpers to the caller. Nothing is
 * cached, so each call reads the environment and checks the folder again.
 */
#include "UserConfigFolder.h"

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    struct passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? std::string(entry->pw_dir) : std::string();
}

// mkdir -p with mode 0700 for every folder it creates.
bool makeFolders(const std::string& path)
{
    // Starting at 1 skips the leading slash: "/a/b" makes "/a", then "/a/b", where npos as the
    // length takes the whole path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // mkdir also reports EEXIST for a plain file of that name, so the final path is checked to be
    // a folder.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string UserConfigFolder()
{
    std::string folder = environment("JV_CONFIG_DIR");
    if (folder.empty()) {
        // The same rule as the registry store's, so both live side by side.
        std::string base = environment("XDG_CONFIG_HOME");
        if (base.empty() || base.front() != '/') {
            std::string home = homeFolder();
            if (home.empty())
                return {};
            base = home + "/.config";
        }
        folder = base + "/jolvohall";
    }
    // Callers append "/" and a file name; the root folder "/" keeps its only character.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return makeFolders(folder) ? folder : std::string();
}
