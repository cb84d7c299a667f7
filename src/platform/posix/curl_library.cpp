#include "platform/posix/curl_library.h"

#include <dlfcn.h>

#include <cstring>
#include <utility>

namespace hubora {
namespace {

constexpr const char* kSystemCurl = "libcurl.so.4";

struct Symbol {
    const char* name;
    void* slot; // the CurlLibrary member that receives the function's address
};

// dlsym hands out object pointers; copying the bytes into the typed member is the sanctioned way
// to turn one into a function pointer.
static_assert(sizeof(void*) == sizeof(void (*)()));

void bind(const Symbol& symbol, void* address) {
    std::memcpy(symbol.slot, &address, sizeof address);
}

CurlLibrary unusable(std::string why) {
    CurlLibrary lib;
    lib.failure = std::move(why);
    return lib;
}

std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown loader error";
}

} // namespace

CurlLibrary loadCurlLibrary(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return unusable("libcurl is not available: " + lastLoaderError());
    CurlLibrary lib;
    const Symbol symbols[] = {
        {"curl_global_init", &lib.globalInit},
        {"curl_easy_init", &lib.easyInit},
        {"curl_easy_cleanup", &lib.easyCleanup},
        {"curl_easy_setopt", &lib.easySetopt},
        {"curl_easy_getinfo", &lib.easyGetinfo},
        {"curl_easy_pause", &lib.easyPause},
        {"curl_easy_strerror", &lib.easyStrerror},
        {"curl_multi_init", &lib.multiInit},
        {"curl_multi_cleanup", &lib.multiCleanup},
        {"curl_multi_add_handle", &lib.multiAddHandle},
        {"curl_multi_remove_handle", &lib.multiRemoveHandle},
        {"curl_multi_perform", &lib.multiPerform},
        {"curl_multi_poll", &lib.multiPoll},
        {"curl_multi_info_read", &lib.multiInfoRead},
        {"curl_slist_append", &lib.slistAppend},
        {"curl_slist_free_all", &lib.slistFreeAll},
    };
    for (const Symbol& symbol : symbols) {
        void* address = dlsym(handle, symbol.name);
        if (!address) {
            dlclose(handle);
            return unusable(std::string(soname) + " lacks " + symbol.name);
        }
        bind(symbol, address);
    }
    return lib;
}

const CurlLibrary& systemCurl() {
    // Loading and curl's global set-up (the TLS library's tables) wait for the first request; the
    // static's guard keeps other threads out until both are done.
    static const CurlLibrary lib = [] {
        CurlLibrary loaded = loadCurlLibrary(kSystemCurl);
        if (loaded.failure.empty() && loaded.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            loaded.failure = "libcurl could not be set up";
        return loaded;
    }();
    return lib;
}

} // namespace hubora
