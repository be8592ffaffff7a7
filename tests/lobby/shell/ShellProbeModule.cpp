// A loadable module for the component loader tests.
#include <stdexcept>

#include "ShellProbe.h"

// C linkage keeps the plain function name, by which a loader can look it up; default visibility
// exports it even when the build hides symbols.
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A probe's constructor raises both counters, but its destructor lowers only this one, so made
// minus live is the number destroyed.
int g_live = 0;
int g_made = 0;

class CShellProbe final : public IShellProbe {
public:
    CShellProbe() : m_serial(++g_made) { ++g_live; }
    ~CShellProbe() override { --g_live; }

    bool IsValid() override { return true; }
    // There is no reference count: the first call destroys the probe, and its pointers dangle
    // afterwards.
    bool Release() override
    {
        delete this;
        return true;
    }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IShellProbe>(this, IID_IShellProbe, VER_IShellProbe_Main, iid, version);
    }
    int GetSerialNumber() override { return m_serial; }

private:
    int m_serial;
};

}

PROBE_EXPORT void* CreateProbe(const GUID& iid, DWORD version)
{
    CShellProbe* probe = new CShellProbe;
    void* face = probe->QueryInterface(iid, version);
    // After a failed query the caller gets no pointer to release, so the probe is destroyed here.
    // It still counts as made.
    if (!face)
        probe->Release();
    return face;
}

PROBE_EXPORT void* CreateNothing(const GUID&, DWORD)
{
    return nullptr;
}

PROBE_EXPORT void* CreateThrowing(const GUID&, DWORD)
{
    throw std::runtime_error("the probe factory fails on purpose");
}

PROBE_EXPORT int LiveProbes()
{
    return g_live;
}

PROBE_EXPORT int MadeProbes()
{
    return g_made;
}
