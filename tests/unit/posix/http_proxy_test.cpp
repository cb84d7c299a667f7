// curl honours proxy variables unless told otherwise; the agent never uses a proxy.
#include "platform/http_client.h"
#include "support/fake_upstream.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hubora::test {
namespace {

TEST(HttpProxyTest, ProxyVariablesAreIgnored) {
    FakeUpstream upstream;
    upstream.on("/direct", FakeReply::json("{}"));
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        setenv(name, "http://127.0.0.1:1", 1);
    OutboundRequest request;
    request.url = upstream.base() + "/direct";
    const ConnectPolicy policy({{parseIpAddress("127.0.0.1"), upstream.port()}});
    const auto result = createSystemHttpClient(policy)->send(request);
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        unsetenv(name);
    EXPECT_EQ(result.kind, UpstreamResult::Kind::Success) << result.failure;
    EXPECT_EQ(upstream.receivedAt("/direct").size(), 1u);
}

} // namespace
} // namespace hubora::test
