// CTempldateHelper: loads a library, finds its exported factory by name,
// creates one interface through it and keeps both until it is destroyed or
// loads again. It never shows anything: a failed load returns false and
// leaves a readable text in the error field for the owner to show or not.
#pragma once

#include <string>

#include "CString.h"
#include "DynamicLibrary.h"
#include "GameBase.h"
#include "LastError.h"
#include "TextCodec.h"
#include "WinTypes.h"

// Room for the error text, in characters with the terminator.
constexpr int kLoaderErrorTextSize = 256;

template <typename Interface>
class CTempldateHelper {
public:
    // The texts and the identifier are constants of the program; the loader
    // keeps pointers to them.
    CTempldateHelper(const WCHAR* entryName, const WCHAR* libraryName, const GUID& iid, DWORD version)
        : m_entryName(entryName), m_libraryName(libraryName), m_iid(&iid), m_version(version)
    {
    }
    CTempldateHelper(const CTempldateHelper&) = delete;
    CTempldateHelper& operator=(const CTempldateHelper&) = delete;

    virtual ~CTempldateHelper()
    {
        ReleaseInterface();
        FreeModule();
    }

    // Creates the interface afresh: whatever an earlier load holds is
    // released and unloaded first. A failure after the library loaded keeps
    // the library loaded until the next load or the destructor.
    bool LoadComponent()
    {
        ReleaseInterface();
        FreeModule();
        try {
            m_module = LoadLibrary(m_libraryName);
            if (!m_module) {
                SetErrorText(u"%s 加载失败，错误代码：%ld ！", m_libraryName, static_cast<LONG>(GetLastError()));
                return false;
            }
            const std::string entry = WideToAnsi(m_entryName);
            auto factory = reinterpret_cast<ComponentFactory>(GetProcAddress(m_module, entry.c_str()));
            if (!factory) {
                SetErrorText(u"%s 模块的函数 %s 不存在，错误代码：%ld ！", m_libraryName, m_entryName,
                             static_cast<LONG>(GetLastError()));
                return false;
            }
            m_interface = static_cast<Interface*>(factory(*m_iid, m_version));
            if (!m_interface) {
                SetErrorText(u"%s 模块的函数 %s 创建失败 ！", m_libraryName, m_entryName);
                return false;
            }
            return true;
        } catch (...) {
            m_interface = nullptr;
            SetErrorText(u"%s 组件创建函数 %s 发生了异常错误 ！", m_libraryName, m_entryName);
            return false;
        }
    }

    Interface* GetInterface() const { return m_interface; }
    Interface* operator->() const { return m_interface; }
    bool IsModuleLoaded() const { return m_module != nullptr; }
    const WCHAR* GetErrorText() const { return m_errorText; }

private:
    void ReleaseInterface()
    {
        if (m_interface) {
            m_interface->Release();
            m_interface = nullptr;
        }
    }

    void FreeModule()
    {
        if (m_module) {
            FreeLibrary(m_module);
            m_module = nullptr;
        }
    }

    template <typename... Args>
    void SetErrorText(const WCHAR* format, Args... args)
    {
        CString text;
        text.Format(format, args...);
        WideCopy(m_errorText, kLoaderErrorTextSize, text.GetString());
    }

    const WCHAR* m_entryName;
    const WCHAR* m_libraryName;
    HMODULE m_module = nullptr;
    const GUID* m_iid;
    DWORD m_version;
    Interface* m_interface = nullptr;
    WCHAR m_errorText[kLoaderErrorTextSize] = {};
};
