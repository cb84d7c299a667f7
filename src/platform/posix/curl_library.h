#pragma once
// libcurl opened at run time instead of linked: its dependency tree (TLS, crypto, LDAP, SSH...)
// is several megabytes of mapped pages that an agent which never fetches anything would carry
// from start-up. curl's own header still gives the types and constants.

#include <curl/curl.h>

#include <string>

namespace hubora {

// The curl functions the client calls. Usable only when `failure` is empty.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    CURLcode (*easyPause)(CURL*, int bitmask) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int* running) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd* extra, unsigned count, int timeoutMs,
                           int* ready) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int* queued) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;

    // One line saying why the library cannot be used; empty once every function is resolved.
    std::string failure;
};

// Opens `soname` and resolves every function above. The library stays loaded for the life of
// the process; on failure it is closed again and only `failure` is set.
CurlLibrary loadCurlLibrary(const char* soname);

// The system's libcurl, opened and globally set up by the first caller (callers on other
// threads wait for it), then shared.
const CurlLibrary& systemCurl();

} // namespace hubora
