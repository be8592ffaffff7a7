// A temporary folder of one test, removed with everything in it afterwards,
// with a helper to write a text file into it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ShellTestFolder {
public:
    ShellTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "jv-shell-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ShellTestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ShellTestFolder(const ShellTestFolder&) = delete;
    ShellTestFolder& operator=(const ShellTestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder with a trailing separator, as the program folder is kept.
    std::string Folder() const { return m_path.string() + "/"; }

    void WriteFile(const std::string& relativePath, const std::string& utf8Text) const
    {
        const std::filesystem::path file = m_path / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << utf8Text;
    }

private:
    std::filesystem::path m_path;
};

// The registry store of a test program: a folder of its own, named in
// JV_CONFIG_DIR before the first registry call (the store keeps the folder
// it found first) and removed when the program ends.
inline const ShellTestFolder& TestConfigFolder()
{
    static const ShellTestFolder folder;
    static const bool named = setenv("JV_CONFIG_DIR", folder.Path().c_str(), 1) == 0;
    (void)named;
    return folder;
}
