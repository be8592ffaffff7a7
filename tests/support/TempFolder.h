// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes away.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// Claims a uniquely named directory on construction and deletes its whole tree on destruction, so
// the files last exactly as long as the object. Names passed to the members are joined to
// `m_path`; they must be relative, since joining an absolute path would replace the folder. Both
// writers go through `prepare`, which makes missing parent folders first.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "jvtest-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer itself, so `pattern` must be writable and
        // holds the real name only after the call.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    // A copy would name the same folder, and the first of the two destroyed would delete it under
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        // With an error code, a failed removal is not thrown out of the destructor, which would
        // end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& relative) const { return (m_path / relative).string(); }
    std::string operator/(const std::string& relative) const { return file(relative); }

    // Creates a file, and the folders it lies in, with the given content.
    std::filesystem::path write(const std::string& relative, const std::string& content = "x") const
    {
        std::filesystem::path target = prepare(relative);
        // The unnamed stream closes at the end of this statement, so the content is on file before
        // the path is returned.
        std::ofstream(target, std::ios::binary | std::ios::trunc) << content;
        return target;
    }
    std::filesystem::path write(const std::string& relative, const std::vector<unsigned char>& bytes) const
    {
        std::filesystem::path target = prepare(relative);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return target;
    }

    std::vector<unsigned char> read(const std::string& relative) const
    {
        std::ifstream in(m_path / relative, std::ios::binary);
        // Raw buffer iterators keep whitespace and zero bytes; a file that cannot be opened gives
        // an empty result, like an empty file.
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Takes a complete path, such as the one `write` returns, and does not join it to the folder.
    static std::string readText(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names of the entries of the folder (or of a folder inside it), sorted.
    std::vector<std::string> entries(const std::string& sub = "") const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path / sub))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so sorting lets tests compare the result with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path prepare(const std::string& relative) const
    {
        std::filesystem::path target = m_path / relative;
        // For "a/b.txt" this makes "a"; folders already there are no error.
        std::filesystem::create_directories(target.parent_path());
        return target;
    }

    std::filesystem::path m_path;
};
