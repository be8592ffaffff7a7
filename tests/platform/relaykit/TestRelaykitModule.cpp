// Relaykit.so loaded from the program folder: its factory and the version
// rule of the download service.
#include <gtest/gtest.h>

#include "GameBase.h"

#include "IDownLoadService.h"

#include <dlfcn.h>

namespace {

// Loads the library, finds its exported factory and asks it for objects by interface id and
// version, expecting null where the version does not fit. A last object then shows the state of a
// new service: no active downloads and no status.
TEST(RelaykitModule, FactoryAppliesTheVersionRule)
{
    void* handle = ::dlopen(JV_HALL_DIR "/Relaykit.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    auto create = reinterpret_cast<ComponentFactory>(::dlsym(handle, "CreateDownLoadService"));
    ASSERT_NE(create, nullptr);

    struct Row {
        GUID iid;
        DWORD version;
        bool answers;
    };
    // The last byte may be as high as FF, but 0x01030200 is refused. Each interface goes by its
    // own version, so IGameBase refuses the download service's number.
    const Row rows[] = {
        {IID_IDownLoadService, VER_IDownLoadService, true},
        {IID_IDownLoadService, 0x010301FF, true},
        {IID_IDownLoadService, 0x01010100, false},
        {IID_IDownLoadService, 0x01030200, false},
        {IID_IDownLoadService, 0x02030100, false},
        {IID_IGameBase, 0x01020100, true},
        {IID_IGameBase, VER_IDownLoadService, false},
    };
    for (const Row& row : rows) {
        auto* base = static_cast<IGameBase*>(create(row.iid, row.version));
        EXPECT_EQ(base != nullptr, row.answers) << std::hex << row.version;
        if (base) {
            EXPECT_TRUE(base->IsValid());
            EXPECT_TRUE(base->Release());
        }
    }

    auto* service = static_cast<IDownLoadService*>(create(IID_IDownLoadService, VER_IDownLoadService));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CountActiveDownloads(), 0u);
    EXPECT_EQ(service->GetDownloadStatus(20025), DOWNLOAD_NONE);
    // The object's code lives in the library, so it must be released before dlclose.
    service->Release();
    ::dlclose(handle);
}

}
