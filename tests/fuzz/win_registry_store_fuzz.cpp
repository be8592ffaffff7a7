// Any bytes as the registry file on disk, read by the store the programs
// use: first as the file the store finds at start, then as a file another
// program put in its place while the store was in use. The store reads a
// damaged file as empty and never crashes; its first write keeps the
// damaged file aside unchanged and leaves a sound file with the new value;
// a file that parses reads back exactly as parsed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

#include "LastError.h"
#include "RegistryFile.h"
#include "RegistryStore.h"
#include "SealedRegistryFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder()
{
    static const fs::path folder = [] {
        char pattern[] = "/tmp/jv-registry-fuzz-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Walks the store's tree and counts keys and values, 64 levels deep at most.
size_t CountThrough(RegistryStore& store, const RegistryStore::KeyPath& path, int depth = 0)
{
    size_t count = 0;
    RegistryValue value;
    for (DWORD i = 0; store.EnumValue(path, i, value) == ERROR_SUCCESS; ++i)
        ++count;
    std::u16string name;
    for (DWORD i = 0; depth < 64 && store.EnumKey(path, i, name) == ERROR_SUCCESS; ++i) {
        RegistryStore::KeyPath child = path;
        child.push_back(name);
        count += 1 + CountThrough(store, child, depth + 1);
    }
    return count;
}

size_t CountTree(const RegistryKey& key, int depth = 0)
{
    size_t count = key.values().size();
    if (depth >= 64)
        return count;
    for (const auto& [name, child] : key.subkeys())
        count += 1 + CountTree(*child, depth + 1);
    return count;
}

std::vector<fs::path> DamagedCopies()
{
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            copies.push_back(entry.path());
    return copies;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = (data[0] & 1) ? Sealed({data + 1, data + size}) : std::vector<uint8_t>(data + 1, data + size);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path file = Folder() / "registry.bin";
    WriteFile(file, bytes);

    RegistryKey parsed;
    const bool sound = ParseRegistryFile(bytes.data(), bytes.size(), parsed);
    RegistryStore store(file.string());
    const size_t seen = CountThrough(store, {});
    if (sound ? seen != CountTree(parsed) : seen != 0)
        std::abort();

    // The first write: a damaged file is kept aside as it was.
    const RegistryStore::KeyPath key = {u"Software", u"JolvoGamesCenter"};
    const std::vector<BYTE> word = {1, 2, 3, 4};
    if (store.CreateKey(key) != ERROR_SUCCESS || store.SetValue(key, u"Probe", REG_DWORD, word) != ERROR_SUCCESS)
        std::abort();
    const std::vector<fs::path> copies = DamagedCopies();
    if (!sound && (copies.size() != 1 || ReadFile(copies.front()) != bytes))
        std::abort();
    if (sound && !copies.empty())
        std::abort();
    const std::vector<uint8_t> written = ReadFile(file);
    RegistryKey again;
    if (!ParseRegistryFile(written.data(), written.size(), again))
        std::abort();
    RegistryValue probe;
    if (store.QueryValue(key, u"Probe", probe) != ERROR_SUCCESS || probe.data != word)
        std::abort();

    // Another program puts the same bytes in the file's place.
    const fs::path replacement = Folder() / "replacement.bin";
    WriteFile(replacement, bytes);
    fs::rename(replacement, file);
    const size_t seenAgain = CountThrough(store, {});
    if (sound ? seenAgain != CountTree(parsed) : seenAgain != 0)
        std::abort();
    return 0;
}
