#include "platform/posix/curl_library.h"

#include "platform/posix/shared_library.h"

#include <utility>

namespace hubora {
namespace {

constexpr const char* kSystemCurl = "libcurl.so.4";

CurlLibrary unusable(std::string why) {
    CurlLibrary lib;
    lib.failure = std::move(why);
    return lib;
}

} // namespace

CurlLibrary loadCurlLibrary(const char* soname) {
    CurlLibrary lib;
    const LibrarySymbol symbols[] = {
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
    if (auto failure = openLibrary(soname, symbols); !failure.empty())
        return unusable(std::move(failure));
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
