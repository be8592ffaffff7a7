// jv_rescomp --output FILE --version a.b.c.d [--product-version a.b.c.d]
//            [--text Name=Value ...] [type:name=path ...]
// Packs the version block and the named files into one resource container.
// A menu file is read in the text form of MenuResource.h and packed in the
// menu resource's byte form.
// A name made of digits is a numeric id (1 to 65535); any other name is a
// text name. Texts are UTF-8 on the command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MenuResource.h"
#include "ResourceContainer.h"
#include "ResourceFile.h"
#include "TextCodec.h"
#include "VersionBlock.h"

namespace {

// Returns the exit status, so main can report and stop in one statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "jv_rescomp: %s\n", message.c_str());
    return 1;
}

// Matches whole lower-case words only. The version type has no word here, because main builds that
// entry itself.
std::optional<ResourceType> typeNamed(std::string_view name)
{
    if (name == "bitmap")
        return ResourceType::Bitmap;
    if (name == "icon")
        return ResourceType::Icon;
    if (name == "cursor")
        return ResourceType::Cursor;
    if (name == "menu")
        return ResourceType::Menu;
    return std::nullopt;
}

// Fills the entry's id or name from the command-line name.
bool setName(ResourceEntry& entry, const std::string& name)
{
    if (name.empty())
        return false;
    // A single character that is no digit makes the whole name text, so "12a" is a text name.
    if (name.find_first_not_of("0123456789") != std::string::npos) {
        entry.name = Utf8ToUtf16(name);
        // The limit applies to the converted UTF-16 text, not to the bytes typed.
        return entry.name.size() <= kMaxResourceNameLength;
    }
    // Five digits are enough for 65535, and the limit keeps std::stoul from throwing on a huge
    // number. Leading zeros count too: "00007" is id 7, but "000007" is refused.
    if (name.size() > 5)
        return false;
    unsigned long id = std::stoul(name);
    if (id == 0 || id > 0xFFFF)
        return false;
    entry.id = static_cast<WORD>(id);
    return true;
}

// An empty file gives an empty vector; only a file that can't be opened gives nullopt.
std::optional<std::vector<BYTE>> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Reads the arguments in any order, collecting entries as it goes, then packs the version block
// and finally the container. Every failure up to that point returns before the output file is
// opened, so bad input leaves an earlier output as it was.
int main(int argc, char** argv)
{
    std::string output;
    std::optional<std::array<WORD, 4>> fileVersion;
    std::optional<std::array<WORD, 4>> productVersion;
    VersionBlock block;
    std::vector<ResourceEntry> entries;

    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // An option that comes last without its value matches no option branch. It falls to the
        // final one, which refuses it for having no colon.
        bool hasValue = i + 1 < argc;
        if (argument == "--output" && hasValue) {
            output = argv[++i];
        } else if (argument == "--version" && hasValue) {
            // The index has already moved on to the value here, so the message names the bad text
            // and not the option.
            if (!(fileVersion = ParseVersionText(argv[++i])))
                return fail(std::string("bad version ") + argv[i]);
        } else if (argument == "--product-version" && hasValue) {
            if (!(productVersion = ParseVersionText(argv[++i])))
                return fail(std::string("bad product version ") + argv[i]);
        } else if (argument == "--text" && hasValue) {
            std::string text = argv[++i];
            // The first equals sign splits, so "A=b=c" sets A to "b=c". An empty value is
            // accepted, an empty name is not.
            size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0)
                return fail("bad text " + text);
            block.texts.emplace_back(Utf8ToUtf16(text.substr(0, equals)), Utf8ToUtf16(text.substr(equals + 1)));
        } else {
            size_t colon = argument.find(':');
            // Searching from the colon on leaves later equals signs to the path. In
            // "icon:101=app.ico" the colon is at 4 and the equals sign at 8, so the name is the
            // three characters "101".
            size_t equals = argument.find('=', colon == std::string::npos ? 0 : colon);
            if (colon == std::string::npos || equals == std::string::npos)
                return fail("expected type:name=path, got " + argument);
            auto type = typeNamed(argument.substr(0, colon));
            ResourceEntry entry;
            if (!type || !setName(entry, argument.substr(colon + 1, equals - colon - 1)))
                return fail("bad type or name in " + argument);
            entry.type = *type;
            auto data = readFile(argument.substr(equals + 1));
            if (!data)
                return fail("cannot read " + argument.substr(equals + 1));
            entry.data = std::move(*data);
            if (entry.type == ResourceType::Menu) {
                size_t line = 0;
                // This view points into the entry's own data, which must stay unchanged until the
                // menu has been parsed and packed; only then do the packed bytes replace it.
                std::string_view text(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
                auto menu = ParseMenuText(text, &line);
                auto packed = menu ? PackMenuResource(*menu) : std::nullopt;
                if (!packed)
                    return fail("bad menu in " + argument.substr(equals + 1) + " at line " + std::to_string(line));
                entry.data = std::move(*packed);
            }
            entries.push_back(std::move(entry));
        }
    }
    // Checked after the loop, since either option may stand anywhere on the command line.
    if (output.empty() || !fileVersion)
        return fail("--output and --version are required");
    block.fileVersion = *fileVersion;
    // Without a product version of its own, the block repeats the file version.
    block.productVersion = productVersion.value_or(*fileVersion);
    auto version = PackVersionBlock(block);
    if (!version)
        return fail("too many or too long version texts");
    ResourceEntry versionEntry;
    versionEntry.type = ResourceType::Version;
    versionEntry.id = kVersionResourceId;
    versionEntry.data = std::move(*version);
    // The version entry goes ahead of the named files, which keep their command-line order.
    entries.insert(entries.begin(), std::move(versionEntry));

    auto container = PackResources(entries);
    if (!container)
        return fail("too many resources or too large");
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(container->data()), static_cast<std::streamsize>(container->size()));
    // Closing flushes what is still buffered, so the one check below covers a failed open, write
    // or flush.
    out.close();
    if (!out)
        return fail("cannot write " + output);
    return 0;
}
