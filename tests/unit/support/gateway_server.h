#pragma once
// Agents whose outside services all point at the fake upstream (or at nothing), for the content
// routes' tests, which route their requests without any connection. Both live for the rest of
// the test run.

#include "support/fake_upstream.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace hubora::test {

// The fake every upstream of gatewayServer() points at.
FakeUpstream& fakeUpstream();
// A server: its own port is one a page may name and the agent never fetches.
TestServer& gatewayServer();
// Every upstream is a closed loopback port: each outbound request fails to connect.
TestAgent& unreachableServer();

// The JSON answer's exact bytes for a request without an origin.
std::string expectedJson(std::string_view status, std::string_view body);

// The whole answer to GET `target` (path and query), routed as the connection routes it; only
// routes open to every peer answer this way.
std::string getFrom(TestAgent& server, std::string_view target);
// POST with a body and extra header lines.
std::string postTo(TestAgent& server, std::string_view target, std::string_view body,
                   std::string_view headers = "");

// Starts every test with no programmed replies and no recorded requests.
class GatewayRouteTest : public ::testing::Test {
protected:
    void SetUp() override { fakeUpstream().reset(); }
    FakeUpstream& upstream() { return fakeUpstream(); }
    std::string get(std::string_view target) { return getFrom(gatewayServer(), target); }
};

} // namespace hubora::test
