#include "server/origin_policy.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

const OriginRules kRules{"hubora.app", "hubora.kr"};

TEST(OriginPolicyTest, Allowlist) {
    const struct {
        std::optional<std::string_view> origin;
        bool allowed;
    } cases[] = {
        {std::nullopt, true},
        {"http://localhost", true},
        {"http://127.0.0.1:8765", true},
        {"HTTPS://LOCALHOST:5173", true},
        {"tauri://localhost", true},
        {"TAURI://LOCALHOST", true},
        {"https://hubora.app", true},
        {"https://www.hubora.app", true},
        {"https://x.hubora.kr", true},
        {"https://hubora.kr", true},
        // The vendor's pages count over https only, and the desktop shell only as itself.
        {"http://beta.hubora.app", false},
        {"http://start.hubora.app", false},
        {"http://hubora.app", false},
        {"tauri://evil", false},
        {"tauri://localhost.evil", false},
        {"https://evilhubora.app", false},
        {"https://a@b.hubora.app", false},
        {"https://x.hubora.app:444", false},
        // Never echoed into an answer head.
        {"tauri://localhost\rX-Injected: 1", false},
        {"https://www.hubora.app\n", false},
        {"http://localhost :5173", false},
        {"http://localhost\t", false},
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
    for (std::string_view host :
         {"127.0.0.1", "127.0.0.1:8765", "localhost", "LocalHost:1", "[::1]", "[::1]:8766"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (std::string_view host : {"", "evil.com", "localhost.evil.com", "127.0.0.1.nip.io",
                                  "127.0.0.1:x", "[::1]x", "0.0.0.0"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

TEST(OriginPolicyTest, RequestVerdicts) {
    const struct {
        std::string_view head;
        Refusal verdict;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8765", Refusal::None},
        {"GET / HTTP/1.1\r\nHost: rebind.example:8765", Refusal::Host},
        {"GET /v1/agent HTTP/1.1", Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nOrigin: https://evil.example", Refusal::Origin},
        // An image tag on another site: no Origin, but the browser says cross-site.
        {"GET /v1/kill HTTP/1.1\r\nSec-Fetch-Site: cross-site", Refusal::Origin},
        // Navigating to the page itself from anywhere stays possible.
        {"GET / HTTP/1.1\r\nSec-Fetch-Site: cross-site", Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Site: same-origin", Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\nOrigin: http://localhost:5173",
         Refusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkRequest(parseRequestHead(c.head), kRules), c.verdict) << c.head;
}

} // namespace
} // namespace hubora
