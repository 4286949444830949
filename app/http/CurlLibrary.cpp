#include "CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace pixelora {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        error = std::string("libcurl has no ") + name;
    return function != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error)
{
    static CurlLibrary library;
    static std::string loadError;
    static bool loaded = false;
    static std::once_flag once;
    // The first request loads it; requests on other threads wait for that.
    std::call_once(once, [] { loaded = library.Load(loadError); });
    if (!loaded) {
        error = loadError;
        return nullptr;
    }
    return &library;
}

bool CurlLibrary::Load(std::string& error)
{
    // The soname is the one the build was made against, never a path from outside.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = std::string("libcurl is not installed (") + (reason != nullptr ? reason : "libcurl.so.4") + ")";
        return false;
    }
    CURLcode (*global_init)(long) = nullptr;
    const bool found = Find(handle, "curl_global_init", global_init, error)
        && Find(handle, "curl_easy_init", easy_init, error) && Find(handle, "curl_easy_setopt", easy_setopt, error)
        && Find(handle, "curl_easy_getinfo", easy_getinfo, error)
        && Find(handle, "curl_easy_strerror", easy_strerror, error)
        && Find(handle, "curl_easy_cleanup", easy_cleanup, error) && Find(handle, "curl_multi_init", multi_init, error)
        && Find(handle, "curl_multi_add_handle", multi_add_handle, error)
        && Find(handle, "curl_multi_remove_handle", multi_remove_handle, error)
        && Find(handle, "curl_multi_perform", multi_perform, error)
        && Find(handle, "curl_multi_poll", multi_poll, error) && Find(handle, "curl_multi_wakeup", multi_wakeup, error)
        && Find(handle, "curl_multi_info_read", multi_info_read, error)
        && Find(handle, "curl_multi_cleanup", multi_cleanup, error);
    if (!found) {
        dlclose(handle);
        return false;
    }
    // Not thread-safe in older libcurl: done once, here, before any transfer starts. The
    // library stays loaded for the rest of the run (workers may outlive their requests).
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl could not start";
        return false;
    }
    return true;
}

} // namespace pixelora
