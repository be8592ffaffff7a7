#include "CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

template <typename Call>
bool Resolve(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

const CurlCalls* Load()
{
    // The system library, by its versioned name as the linker would record
    // it; kept local so that its symbols never bind to anything else.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CurlCalls calls;
    decltype(&::curl_global_init) globalInit = nullptr;
    bool complete = Resolve(library, "curl_global_init", globalInit) &&
                    Resolve(library, "curl_easy_init", calls.easy_init) &&
                    Resolve(library, "curl_easy_cleanup", calls.easy_cleanup) &&
                    Resolve(library, "curl_easy_setopt", calls.easy_setopt) &&
                    Resolve(library, "curl_easy_perform", calls.easy_perform) &&
                    Resolve(library, "curl_easy_getinfo", calls.easy_getinfo) &&
                    Resolve(library, "curl_slist_append", calls.slist_append) &&
                    Resolve(library, "curl_slist_free_all", calls.slist_free_all) &&
                    Resolve(library, "curl_url", calls.url) &&
                    Resolve(library, "curl_url_cleanup", calls.url_cleanup) &&
                    Resolve(library, "curl_url_set", calls.url_set) &&
                    Resolve(library, "curl_url_get", calls.url_get) &&
                    Resolve(library, "curl_free", calls.free);
    // libcurl's global set-up is not thread-safe; it runs here, once, before
    // the first handle.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        dlclose(library);
        return nullptr;
    }
    return &calls;
}

}

const CurlCalls* Curl()
{
    static std::once_flag once;
    static const CurlCalls* calls = nullptr;
    std::call_once(once, [] { calls = Load(); });
    return calls;
}
