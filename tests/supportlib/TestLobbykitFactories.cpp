// The three factories of Lobbykit: the version rule each applies, the
// objects they hand out, and the real module loaded from the program folder.
#include <string>

#include <gtest/gtest.h>

#include "GameBase.h"

#include "ICompanionManager.h"
#include "IGameRankManager.h"
#include "IUserFaceRes.h"

#include <dlfcn.h>

// Declared by hand with C linkage, so the names match the unmangled ones the module exports. Here
// they are linked into the test program; the module's own are looked up by name further down.
extern "C" void* CreateCompanionManager(const GUID& iid, DWORD version);
extern "C" void* CreateGameRankManager(const GUID& iid, DWORD version);
extern "C" void* CreateUserFaceRes(const GUID& iid, DWORD version);

namespace {

// One request to a factory: which interface, in which version, and whether an object should come
// back or null.
struct FactoryCase {
    const char* name;
    ComponentFactory factory;
    GUID iid;
    DWORD version;
    bool answers;
};

// Slot 0 of every interface of the library is IsValid, slot 1 Release; the
// returned face is either the object's own interface or IGameBase, which
// share their first slots.
IGameBase* asBase(void* face)
{
    // A cast from void* adjusts nothing, so this holds only while the first slots stay the same in
    // every interface.
    return static_cast<IGameBase*>(face);
}

class FactoryVersions : public testing::TestWithParam<FactoryCase> {};

TEST_P(FactoryVersions, AnswerFollowsTheVersionRule)
{
    const FactoryCase& row = GetParam();
    void* face = row.factory(row.iid, row.version);
    // Fatal, so an unexpected null never reaches the calls below. Rows that rightly give null end
    // at the return that follows.
    ASSERT_EQ(face != nullptr, row.answers);
    if (!face)
        return;
    IGameBase* base = asBase(face);
    EXPECT_TRUE(base->IsValid());
    // Every object also answers to IGameBase with its own main version 2.
    EXPECT_NE(base->QueryInterface(IID_IGameBase, 0x01020100), nullptr);
    // The same request with main version 1 is refused, even for objects whose own interface has
    // main version 1.
    EXPECT_EQ(base->QueryInterface(IID_IGameBase, 0x01010100), nullptr);
    // The factory handed over the object, so the test has to release it.
    EXPECT_TRUE(base->Release());
}

// The version word reads, from the top byte down, as format mark, main version, sub version and
// build. The first two must match exactly, the sub version may not be higher than the object's,
// and the build is ignored. Against 0x01010100, 0x01010000 and 0x010101FF are therefore answered,
// while 0x01010200 and 0x01020100 are not.
const FactoryCase kFactoryCases[] = {
    {"RankAsLobbyAsks", CreateGameRankManager, IID_IGameRankManager, VER_IGameRankManager, true},
    {"RankMainVersionTwo", CreateGameRankManager, IID_IGameRankManager, 0x01020100, false},
    {"RankSubVersionTwo", CreateGameRankManager, IID_IGameRankManager, 0x01010200, false},
    {"RankFormatMarkTwo", CreateGameRankManager, IID_IGameRankManager, 0x02010100, false},
    {"RankAnyBuildByte", CreateGameRankManager, IID_IGameRankManager, 0x010101FF, true},
    {"RankSubVersionZero", CreateGameRankManager, IID_IGameRankManager, 0x01010000, true},
    {"RankAskedAsFaces", CreateGameRankManager, IID_IUserFaceRes, VER_IUserFaceRes, false},
    {"CompanionAsLobbyAsks", CreateCompanionManager, IID_ICompanionManager, VER_ICompanionManager, true},
    {"CompanionMainVersionOne", CreateCompanionManager, IID_ICompanionManager, 0x01010100, false},
    {"CompanionMainVersionThree", CreateCompanionManager, IID_ICompanionManager, 0x01030100, false},
    {"CompanionAsGameBase", CreateCompanionManager, IID_IGameBase, VER_ICompanionManager, true},
    {"FacesAsLobbyAsks", CreateUserFaceRes, IID_IUserFaceRes, VER_IUserFaceRes, true},
    {"FacesBuildByte", CreateUserFaceRes, IID_IUserFaceRes, 0x01010137, true},
    // IGameBase needs main version 2, which the faces' version word lacks.
    {"FacesAsGameBaseWithFacesVersion", CreateUserFaceRes, IID_IGameBase, VER_IUserFaceRes, false},
    {"UnknownIdentifier", CreateUserFaceRes, GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, VER_IUserFaceRes, false},
};

INSTANTIATE_TEST_SUITE_P(Lobbykit, FactoryVersions, testing::ValuesIn(kFactoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LobbykitFactories, EachCallMakesANewObject)
{
    auto* first = static_cast<IGameRankManager*>(CreateGameRankManager(IID_IGameRankManager, VER_IGameRankManager));
    auto* second = static_cast<IGameRankManager*>(CreateGameRankManager(IID_IGameRankManager, VER_IGameRankManager));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both objects are alive at this point, so different addresses prove that they are separate
    // and not one shared instance.
    EXPECT_NE(first, second);
    first->Release();
    second->Release();
}

TEST(LobbykitFactories, AskedInterfaceComesBackFromQueryInterface)
{
    auto* store = static_cast<ICompanionManager*>(CreateCompanionManager(IID_ICompanionManager, VER_ICompanionManager));
    ASSERT_NE(store, nullptr);
    // Asking for the interface already held must give the same pointer back, not a second object.
    EXPECT_EQ(store->QueryInterface(IID_ICompanionManager, VER_ICompanionManager), store);
    EXPECT_EQ(store->QueryInterface(IID_IGameRankManager, VER_IGameRankManager), nullptr);
    store->Release();
}

// Loads the built module for each test and unloads it afterwards, so the exports are tested as a
// host program would find them.
class LobbykitModule : public testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the module's functions at once, so a missing one fails here and not in
        // the middle of a test. RTLD_LOCAL keeps its symbols apart from the factories of the same
        // names linked into this program.
        m_handle = ::dlopen(JV_HALL_DIR "/Lobbykit.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << ::dlerror();
    }
    void TearDown() override
    {
        // Also runs when the load in SetUp failed, so the handle may be null.
        if (m_handle)
            ::dlclose(m_handle);
    }
    // Gives null when the module doesn't export the name; the caller has to check before calling.
    ComponentFactory factory(const char* name)
    {
        return reinterpret_cast<ComponentFactory>(::dlsym(m_handle, name));
    }

    void* m_handle = nullptr;
};

TEST_F(LobbykitModule, ExportsTheThreeFactoriesAndNothingOfItsInside)
{
    ComponentFactory companions = factory("CreateCompanionManager");
    ComponentFactory ranks = factory("CreateGameRankManager");
    ComponentFactory faces = factory("CreateUserFaceRes");
    ASSERT_NE(companions, nullptr);
    ASSERT_NE(ranks, nullptr);
    ASSERT_NE(faces, nullptr);
    // ParseCompanionFile(const unsigned char*, unsigned long) stays hidden.
    EXPECT_EQ(::dlsym(m_handle, "_Z18ParseCompanionFilePKhm"), nullptr);

    // These objects run code inside the module, so they must be released before TearDown closes
    // it.
    auto* store = static_cast<ICompanionManager*>(companions(IID_ICompanionManager, VER_ICompanionManager));
    auto* rankManager = static_cast<IGameRankManager*>(ranks(IID_IGameRankManager, VER_IGameRankManager));
    auto* faceService = static_cast<IUserFaceRes*>(faces(IID_IUserFaceRes, VER_IUserFaceRes));
    ASSERT_NE(store, nullptr);
    ASSERT_NE(rankManager, nullptr);
    ASSERT_NE(faceService, nullptr);
    // The faces' version word has main version 1 and IGameBase needs 2, so the loaded module
    // applies the same rule as the linked factories.
    EXPECT_EQ(faces(IID_IGameBase, VER_IUserFaceRes), nullptr);

    EXPECT_EQ(store->CountCompanions(), 0u);
    // The face strip is found from inside the loaded module too, not just in the test program.
    EXPECT_EQ(faceService->CountFaces(), 40);
    EXPECT_TRUE(store->Release());
    EXPECT_TRUE(rankManager->Release());
    EXPECT_TRUE(faceService->Release());
}

}
