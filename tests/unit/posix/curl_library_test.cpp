// libcurl is opened at the first request: a system without it, or with something else under its
// name, gets requests that fail saying why instead of a crash.
#include "platform/posix/curl_library.h"
#include "platform/posix/http_client_trust.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using ::testing::HasSubstr;

const CurlLibrary& absentLibrary() {
    static const CurlLibrary lib = loadCurlLibrary("libhubora-absent.so.0");
    return lib;
}

// A real library that holds none of curl's functions.
const CurlLibrary& zlibInstead() {
    static const CurlLibrary lib = loadCurlLibrary("libz.so.1");
    return lib;
}

TEST(CurlLibraryTest, UnusableLibraryFailsRequestsWithTheReason) {
    struct Case {
        CurlLibraryProvider library;
        const char* reason;
    };
    for (const Case& c : {Case{&absentLibrary, "libhubora-absent.so.0"},
                          Case{&zlibInstead, "libz.so.1 lacks curl_global_init"}}) {
        OutboundRequest request;
        request.url = "http://127.0.0.1:1/";
        const ConnectPolicy policy;
        const auto result = createSystemHttpClientOn(policy, c.library)->send(request);
        EXPECT_TRUE(result.transportFailed()) << c.reason;
        EXPECT_THAT(result.failure, HasSubstr(c.reason));
    }
}

} // namespace
} // namespace hubora::test
