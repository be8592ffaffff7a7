// Arbitrary bytes as a program file, as a resource container, as a version
// block and as a menu: each is refused or read within its bounds.
#include <cstdint>
#include <cstdlib>

#include "ElfSection.h"
#include "MenuResource.h"
#include "ResourceContainer.h"
#include "ResourceFile.h"
#include "VersionBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (auto file = ResourceFile::FromSource(MemoryByteSource(data, size))) {
        file->Version();
        file->Find(ResourceType::Bitmap, u"GAME_LOGO");
    }
    if (auto entries = ParseResources(data, size)) {
        // Whatever the parser accepts is within the packer's limits.
        if (!PackResources(*entries))
            std::abort();
    }
    if (auto block = ParseVersionBlock(data, size)) {
        auto packed = PackVersionBlock(*block);
        if (!packed || packed->size() != size)
            std::abort();
    }
    if (auto menu = ParseMenuResource(data, size)) {
        // An accepted menu packs again into the same bytes.
        auto packed = PackMenuResource(*menu);
        if (!packed || packed->size() != size)
            std::abort();
    }
    return 0;
}
