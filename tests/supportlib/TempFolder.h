// A fresh folder under the system's temporary folder for one test,
// removed with everything in it when the test ends.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// Makes a uniquely named directory when constructed and deletes it with its contents when
// destroyed. Files are reached by names joined to `m_path`, and bytes pass through unchanged
// because the streams are binary. The writers create no subfolders, so the folder a name lies in
// must already exist.
class TempFolder {
public:
    TempFolder()
    {
        // The name must end in six X's, which mkdtemp overwrites in place with a unique suffix.
        std::string pattern = (std::filesystem::temp_directory_path() / "jv-h5-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    // Only one object may own the folder, as its destructor deletes it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        // Takes the error instead of letting remove_all throw from a destructor; a failed removal
        // leaves the folder behind.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

    void write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        // Truncation makes a second write to the same name replace the content, not add to it.
        std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::vector<unsigned char> read(const std::string& name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        // A missing file reads as an empty vector, so this cannot tell it from an empty one.
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names of the folder's entries, sorted.
    std::vector<std::string> entries(const std::string& sub = "") const
    {
        std::vector<std::string> names;
        // Lists one level only, and throws when `sub` does not exist.
        for (const auto& entry : std::filesystem::directory_iterator(m_path / sub))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};
