#include "server/origin_policy.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

const OriginRules kRules{"hubora.app", "hubora.kr"};

TEST(OriginPolicyTest, Allowlist) {
    const struct {
        std::optional<std::string> origin;
        bool allowed;
    } cases[] = {
        {std::nullopt, true},
        {"http://localhost", true},
        {"http://127.0.0.1:8765", true},
        {"HTTPS://LOCALHOST:5173", true},
        {"tauri://localhost", true},
        {"https://hubora.app", true},
        {"https://www.hubora.app", true},
        {"http://beta.hubora.app", true},
        {"https://x.hubora.kr", true},
        {"http://hubora.app", false},
        {"https://hubora.kr", false},
        {"https://evilhubora.app", false},
        {"http://localhost.evil.com", false},
        {"http://localhost:", false},
        {"http://localhost:80a", false},
        {"http://127.0.0.1:99999", false},
        {"http://127.0.0.2", false},
        {"null", false},
        {"", false},
        {"file://", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOriginAllowed(c.origin, kRules), c.allowed) << c.origin.value_or("(none)");
}

TEST(OriginPolicyTest, LoopbackHosts) {
    for (std::string_view host : {"127.0.0.1", "127.0.0.1:8765", "localhost", "LocalHost:1",
                                  "[::1]", "[::1]:8766"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (std::string_view host : {"", "evil.com", "localhost.evil.com", "127.0.0.1.nip.io",
                                  "127.0.0.1:x", "[::1]x", "0.0.0.0"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

TEST(OriginPolicyTest, RequestVerdicts) {
    const struct {
        std::string_view head, path;
        std::optional<std::string> origin;
        Refusal verdict;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8765", "/", std::nullopt, Refusal::None},
        {"GET / HTTP/1.1\r\nHost: rebind.example:8765", "/", std::nullopt, Refusal::Host},
        {"GET /v1/agent HTTP/1.1", "/v1/agent", std::nullopt, Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nOrigin: https://evil.example", "/v1/agent",
         "https://evil.example", Refusal::Origin},
        // An image tag on another site: no Origin, but the browser says cross-site.
        {"GET /v1/kill HTTP/1.1\r\nSec-Fetch-Site: cross-site", "/v1/kill", std::nullopt,
         Refusal::Origin},
        // Navigating to the page itself from anywhere stays possible.
        {"GET / HTTP/1.1\r\nSec-Fetch-Site: cross-site", "/", std::nullopt, Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Site: same-origin", "/v1/agent", std::nullopt,
         Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Site: cross-site", "/v1/agent",
         "http://localhost:5173", Refusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkRequest(c.head, c.path, c.origin, kRules), c.verdict) << c.head;
}

} // namespace
} // namespace hubora
