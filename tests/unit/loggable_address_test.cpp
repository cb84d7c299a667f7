// Only the scheme and host of an outbound address may reach the log.
#include "core/loggable_address.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(LoggableAddressTest, KeepsSchemeAndHostOnly) {
    const struct {
        std::string_view url;
        std::string_view logged;
    } cases[] = {
        {"https://example.com/feed.xml?token=s3cret", "https://example.com"},
        {"https://user:pa55word@calendar.example.org/private/basic.ics",
         "https://calendar.example.org"},
        {"http://127.0.0.1:9000/v1/x?key=abc#frag", "http://127.0.0.1:9000"},
        {"HTTPS://Example.COM", "https://Example.COM"},
        {"https://a.example@b.example/x", "https://b.example"},
        {"https://host.example\\evil@other/x", "https://host.example"},
        {"https://[::1]:8080/p", "https://[::1]:8080"},
        {"https://host.example?q=1", "https://host.example"},
        {"example.com/path?token=1", "(address)"},
        {"://nohost/x", "(address)"},
        {"https:///path-only", "(address)"},
        {"java script://x/y", "(address)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loggableAddress(c.url), c.logged) << c.url;
}

} // namespace
} // namespace hubora
