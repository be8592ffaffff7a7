// The component loader against the probe module laid beside this program.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ComponentLoader.h"
#include "ShellProbe.h"

#include "DynamicLibrary.h"

namespace {

using ProbeLoader = CTempldateHelper<IShellProbe>;

// Converts to UTF-8 so that the loader's wide texts can be compared with the narrow literals in
// the table.
std::string Utf8(const WCHAR* text)
{
    return CString(text).ToUtf8();
}

// Keeps the probe module loaded for the whole test, so its counters outlive
// the loaders' own loads and unloads.
class ComponentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = LoadLibrary(u"ShellProbe.dll");
        ASSERT_NE(m_module, nullptr) << "ShellProbe.so must lie beside the test program";
        m_live = reinterpret_cast<ProbeCounter>(GetProcAddress(m_module, "LiveProbes"));
        m_made = reinterpret_cast<ProbeCounter>(GetProcAddress(m_module, "MadeProbes"));
        // The counters are called through these pointers, so a missing export has to stop the test
        // here and not crash it later.
        ASSERT_TRUE(m_live && m_made);
        // Later counts are taken relative to this value, so probes that were alive before the test
        // do not matter.
        m_liveBefore = m_live();
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }

    int LiveProbes() const { return m_live() - m_liveBefore; }

    HMODULE m_module = nullptr;
    ProbeCounter m_live = nullptr;
    ProbeCounter m_made = nullptr;
    int m_liveBefore = 0;
};

// One way for loading to fail. After any failure beyond loading the library itself, the loader is
// expected to keep the module loaded, which moduleStaysLoaded records.
struct FailureCase {
    const char* name;
    const WCHAR* library;
    const WCHAR* entry;
    DWORD version;
    const char* expectedText;
    bool moduleStaysLoaded;
};

class ComponentLoaderFailure : public ComponentLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ComponentLoaderFailure, ReturnsFalseWithTheErrorText)
{
    const FailureCase& c = GetParam();
    ProbeLoader loader(c.entry, c.library, IID_IShellProbe, c.version);
    EXPECT_FALSE(loader.LoadComponent());
    EXPECT_EQ(Utf8(loader.GetErrorText()), c.expectedText);
    EXPECT_EQ(loader.GetInterface(), nullptr);
    EXPECT_EQ(loader.IsModuleLoaded(), c.moduleStaysLoaded);
    // No failure may leave a probe alive, including a refused version and a factory that throws.
    EXPECT_EQ(LiveProbes(), 0);
}

// 126 and 127 are the Windows codes for a module and a procedure that were not found. A refused
// version gives the same kind of text as a factory that returns nothing. The names become part of
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ComponentLoaderFailure,
    ::testing::Values(
        FailureCase{"MissingLibrary", u"NoSuchKit.dll", u"CreateProbe", VER_IShellProbe,
                    "NoSuchKit.dll 加载失败，错误代码：126 ！", false},
        FailureCase{"MissingEntry", u"ShellProbe.dll", u"CreateAbsent", VER_IShellProbe,
                    "ShellProbe.dll 模块的函数 CreateAbsent 不存在，错误代码：127 ！", true},
        FailureCase{"FactoryReturnsNothing", u"ShellProbe.dll", u"CreateNothing", VER_IShellProbe,
                    "ShellProbe.dll 模块的函数 CreateNothing 创建失败 ！", true},
        FailureCase{"VersionRefused", u"ShellProbe.dll", u"CreateProbe", 0x01020100,
                    "ShellProbe.dll 模块的函数 CreateProbe 创建失败 ！", true},
        FailureCase{"FactoryThrows", u"ShellProbe.dll", u"CreateThrowing", VER_IShellProbe,
                    "ShellProbe.dll 组件创建函数 CreateThrowing 发生了异常错误 ！", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentLoaderTest, HoldsOneInterfaceAndReleasesItOnReloadAndDestruction)
{
    auto loader = std::make_unique<ProbeLoader>(u"CreateProbe", u"ShellProbe.dll", IID_IShellProbe, VER_IShellProbe);
    ASSERT_TRUE(loader->LoadComponent());
    ASSERT_NE(loader->GetInterface(), nullptr);
    EXPECT_TRUE(loader->IsModuleLoaded());
    EXPECT_EQ(Utf8(loader->GetErrorText()), "");
    // The serial number tells one probe from the next. After the reload it must be one higher,
    // which shows a new object, while the live count of 1 shows that the old one was released.
    const int first = (*loader)->GetSerialNumber();
    EXPECT_EQ(LiveProbes(), 1);

    ASSERT_TRUE(loader->LoadComponent());
    EXPECT_EQ((*loader)->GetSerialNumber(), first + 1);
    EXPECT_EQ(LiveProbes(), 1);

    // Destroying the loader has to release its probe. The count can still be read because the
    // fixture holds its own load of the module.
    loader.reset();
    EXPECT_EQ(LiveProbes(), 0);
}

TEST_F(ComponentLoaderTest, ALoaderThatNeverLoadedHoldsNothing)
{
    // Construction only stores the names and the version. Nothing is loaded until LoadComponent is
    // called.
    auto loader = std::make_unique<ProbeLoader>(u"CreateProbe", u"ShellProbe.dll", IID_IShellProbe, VER_IShellProbe);
    EXPECT_EQ(loader->GetInterface(), nullptr);
    EXPECT_FALSE(loader->IsModuleLoaded());
    EXPECT_EQ(Utf8(loader->GetErrorText()), "");
    loader.reset();
    EXPECT_EQ(LiveProbes(), 0);
}

}
