#include "server/origin_policy.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

const OriginRules kRules{.vendorDomain = "hubora.app",
                         .vendorDomain2 = "hubora.kr",
                         .ownPort = 8765,
                         .devOrigins = {"http://localhost:5173", "HTTPS://Dev.Example"}};

TEST(OriginPolicyTest, Allowlist) {
    const struct {
        std::optional<std::string_view> origin;
        bool allowed;
    } cases[] = {
        {std::nullopt, true},
        {"http://127.0.0.1:8765", true},
        {"http://localhost:8765", true},
        {"HTTPS://LOCALHOST:8765", true},
        {"https://127.0.0.1:8765", true},
        {"tauri://localhost", true},
        {"TAURI://LOCALHOST", true},
        {"https://hubora.app", true},
        {"https://www.hubora.app", true},
        {"https://x.hubora.kr", true},
        {"https://hubora.kr", true},
        // A developer's page server, named in the configuration, in any letter case.
        {"http://localhost:5173", true},
        {"HTTP://LOCALHOST:5173", true},
        {"https://dev.example", true},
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
        {"http://localhost :8765", false},
        {"http://localhost\t", false},
        {"http://localhost:8765\x7F", false},
        {"http://localhost.evil.com", false},
        {"http://localhost:", false},
        {"http://localhost:80a", false},
        {"http://127.0.0.1:99999", false},
        {"http://127.0.0.2", false},
        {"null", false},
        {"", false},
        {"file://", false},
        // Developer origins match whole.
        {"http://localhost:51730", false},
        {"https://dev.example.evil", false},
        {"http://dev.example", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOriginAllowed(c.origin, kRules), c.allowed) << c.origin.value_or("(none)");
}

// Pages of other local web servers: another user's, a development server showing untrusted
// content, one that took a port before the agent did.
TEST(OriginPolicyTest, LocalOriginsOnOtherPortsAreOtherSites) {
    for (std::string_view origin :
         {"http://127.0.0.1:8766", "http://localhost:8767", "HTTP://LOCALHOST:3000",
          "https://127.0.0.1:443", "http://127.0.0.1:08765x", "http://localhost:1",
          "http://localhost:0", "http://127.0.0.1:87650", "http://localhost", "https://localhost",
          "http://127.0.0.1", "http://localhost:+8765", "http://[::1]:8765"})
        EXPECT_FALSE(isOriginAllowed(origin, kRules)) << origin;
    // A leading zero still names the port.
    EXPECT_TRUE(isOriginAllowed("http://127.0.0.1:08765", kRules));
}

TEST(OriginPolicyTest, WithoutAPortTheSchemesOwnIsMeant) {
    OriginRules on80 = kRules;
    on80.ownPort = 80;
    EXPECT_TRUE(isOriginAllowed("http://localhost", on80));
    EXPECT_TRUE(isOriginAllowed("http://127.0.0.1:80", on80));
    EXPECT_FALSE(isOriginAllowed("https://localhost", on80));
    OriginRules on443 = kRules;
    on443.ownPort = 443;
    EXPECT_TRUE(isOriginAllowed("https://127.0.0.1", on443));
    EXPECT_FALSE(isOriginAllowed("http://127.0.0.1", on443));
}

TEST(OriginPolicyTest, BeforeThePortIsKnownNoLocalOriginIsAllowed) {
    OriginRules unbound = kRules;
    unbound.ownPort = 0;
    for (std::string_view origin : {"http://localhost:0", "http://127.0.0.1:8765"})
        EXPECT_FALSE(isOriginAllowed(origin, unbound)) << origin;
    EXPECT_TRUE(isOriginAllowed("https://hubora.app", unbound));
}

TEST(OriginPolicyTest, LoopbackHosts) {
    for (std::string_view host :
         {"127.0.0.1", "127.0.0.1:8765", "localhost", "LocalHost:1", "[::1]", "[::1]:8766"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (std::string_view host : {"", "evil.com", "localhost.evil.com", "127.0.0.1.nip.io",
                                  "127.0.0.1:x", "[::1]x", "0.0.0.0"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

TEST(OriginPolicyTest, Destinations) {
    const struct {
        std::string_view head;
        Destination destination;
    } cases[] = {
        {"GET /v1/agent HTTP/1.1", Destination::Fetch},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Dest: empty", Destination::Fetch},
        {"GET /v1/agent HTTP/1.1\r\nsec-fetch-dest:  EMPTY ", Destination::Fetch},
        {"GET /v1/appicon HTTP/1.1\r\nSec-Fetch-Dest: image", Destination::Image},
        {"GET /v1/stats HTTP/1.1\r\nSec-Fetch-Dest: websocket", Destination::WebSocket},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Dest: document", Destination::Other},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Dest:", Destination::Other},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Dest: images", Destination::Other},
        // The first field is the browser's.
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Dest: script\r\nSec-Fetch-Dest: empty",
         Destination::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(destinationOf(parseRequestHead(c.head)), c.destination) << c.head;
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
        {"GET /v1/agent HTTP/1.1\r\nOrigin: http://localhost:8766", Refusal::Origin},
        {"OPTIONS /v1/data HTTP/1.1\r\nOrigin: http://127.0.0.1:3000", Refusal::Origin},
        {"OPTIONS /v1/data HTTP/1.1\r\nOrigin: http://127.0.0.1:8765", Refusal::None},
        // An image tag on another site: no Origin, but the browser says cross-site.
        {"GET /v1/kill HTTP/1.1\r\nSec-Fetch-Site: cross-site", Refusal::Origin},
        // Navigating to the page itself from anywhere stays possible.
        {"GET / HTTP/1.1\r\nSec-Fetch-Site: cross-site", Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Site: same-origin", Refusal::None},
        {"GET /v1/agent HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\nOrigin: http://localhost:8765",
         Refusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkRequest(parseRequestHead(c.head), kRules, Destination::Image), c.verdict)
            << c.head;
}

// Whatever the page shows or another site embeds can name any address; as a document, frame,
// script, style, media or worker, a same-origin request would otherwise carry no Origin at all.
TEST(OriginPolicyTest, APIRequestsAreFetchesOrTheTargetsOneOtherLoad) {
    const std::string_view hostile[] = {
        "document", "iframe",       "frame",        "script",        "style",
        "object",   "embed",        "audio",        "video",         "track",
        "font",     "worker",       "sharedworker", "serviceworker", "manifest",
        "report",   "xslt",         "audioworklet", "paintworklet",  "nested-document",
        "",         "empty, image", "image\x01",    "webidentity",   "unknown",
    };
    for (const Destination otherLoad : {Destination::Image, Destination::WebSocket})
        for (const std::string_view dest : hostile) {
            const std::string head =
                "GET /v1/launch?path=/tmp/x HTTP/1.1\r\nSec-Fetch-Site: same-origin\r\n"
                "Sec-Fetch-Dest: " +
                std::string(dest);
            EXPECT_EQ(checkRequest(parseRequestHead(head), kRules, otherLoad), Refusal::Origin)
                << dest;
        }
    const struct {
        std::string_view dest;
        Destination otherLoad;
        Refusal verdict;
    } cases[] = {
        {"empty", Destination::Image, Refusal::None},
        {"empty", Destination::WebSocket, Refusal::None},
        {"image", Destination::Image, Refusal::None},
        {"image", Destination::WebSocket, Refusal::Origin},
        {"websocket", Destination::WebSocket, Refusal::None},
        {"websocket", Destination::Image, Refusal::Origin},
    };
    for (const auto& c : cases) {
        const std::string head = "GET /v1/stats HTTP/1.1\r\nSec-Fetch-Dest: " + std::string(c.dest);
        EXPECT_EQ(checkRequest(parseRequestHead(head), kRules, c.otherLoad), c.verdict) << c.dest;
    }
    // The page itself loads as a document, its files as scripts, styles and images.
    for (const std::string_view dest : {"document", "script", "style", "image", "iframe"}) {
        const std::string head =
            "GET /assets/x.js HTTP/1.1\r\nSec-Fetch-Dest: " + std::string(dest);
        EXPECT_EQ(checkRequest(parseRequestHead(head), kRules, Destination::Image), Refusal::None)
            << dest;
    }
}

TEST(OriginPolicyTest, BodiesHaveOneReadingOnly) {
    const struct {
        std::string_view fields;
        Refusal verdict;
    } cases[] = {
        {"Content-Length: 5", Refusal::None},
        {"Content-Length: 5\r\ncontent-length:  5 ", Refusal::None},
        {"", Refusal::None},
        {"Transfer-Encoding: chunked", Refusal::Framing},
        {"transfer-encoding: identity", Refusal::Framing},
        {"Transfer-Encoding:", Refusal::Framing},
        {"Content-Length: 5\r\nTransfer-Encoding: chunked", Refusal::Framing},
        {"Content-Length: 5\r\nContent-Length: 36", Refusal::Framing},
        {"Content-Length: 36\r\nX: 1\r\nContent-Length: 5", Refusal::Framing},
        {"Content-Length: 5\r\nContent-Length: 05", Refusal::Framing},
        {"Content-Length: 5\r\nContent-Length:", Refusal::Framing},
    };
    for (const std::string_view path : {"/v1/data", "/"})
        for (const auto& c : cases) {
            const std::string head = "POST " + std::string(path) +
                                     " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(c.fields);
            EXPECT_EQ(checkRequest(parseRequestHead(head), kRules, Destination::Image), c.verdict)
                << path << " " << c.fields;
        }
}

} // namespace
} // namespace hubora
