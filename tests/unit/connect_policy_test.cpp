#include "platform/connect_policy.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

SocketEndpoint endpoint(std::string_view address, std::uint16_t port) {
    const auto parsed = parseIpAddress(address);
    EXPECT_TRUE(parsed) << address;
    return {parsed.value_or(IpAddress{}), port};
}

TEST(ConnectPolicyTest, LocalOnlyAddressesAreRefusedOthersPass) {
    struct Case {
        std::string_view address;
        bool permitted;
    };
    const Case cases[] = {
        {"127.0.0.1", false},
        {"127.255.0.9", false},
        {"::1", false},
        {"::ffff:127.0.0.1", false},
        {"0.0.0.0", false},
        {"0.1.2.3", false},
        {"::", false},
        {"169.254.169.254", false},
        {"fe80::1", false},
        {"febf::1", false},
        {"224.0.0.1", false},
        {"239.255.255.250", false},
        {"ff02::1", false},
        {"::ffff:169.254.1.1", false},
        // Private LAN addresses stay reachable: a calendar on a home server.
        {"10.0.0.5", true},
        {"172.16.0.1", true},
        {"192.168.1.20", true},
        {"fd00::5", true},
        {"::ffff:192.168.1.20", true},
        {"93.184.216.34", true},
        {"2606:2800:220:1:248:1893:25c8:1946", true},
        {"128.0.0.1", true},
        {"169.253.0.1", true},
        {"fec0::1", true},
        {"223.255.255.255", true},
    };
    const ConnectPolicy policy;
    for (const Case& c : cases)
        EXPECT_EQ(policy.permits(endpoint(c.address, 80), false), c.permitted) << c.address;
}

TEST(ConnectPolicyTest, ListedLoopbackEndpointsPassButNeverTheAgentsOwnPort) {
    ConnectPolicy policy(parseAllowedEndpoints("127.0.0.1:9000,localhost:9001,[::1]:9002,"
                                               "localhost:8765"));
    policy.setOwnPort(8765);
    struct Case {
        std::string_view address;
        std::uint16_t port;
        bool permitted;
    };
    const Case cases[] = {
        {"127.0.0.1", 9000, true},  {"::ffff:127.0.0.1", 9000, true},
        {"127.0.0.2", 9000, false}, {"::1", 9000, false},
        {"127.0.0.1", 9001, true},  {"::1", 9001, true},
        {"127.3.2.1", 9001, true},  {"::1", 9002, true},
        {"127.0.0.1", 9002, false}, {"127.0.0.1", 9003, false},
        {"127.0.0.1", 8765, false}, {"::1", 8765, false},
        {"0.0.0.0", 8765, false},   {"169.254.1.1", 9001, false},
        {"10.0.0.1", 8765, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(policy.permits(endpoint(c.address, c.port), false), c.permitted)
            << c.address << " " << c.port;
}

TEST(ConnectPolicyTest, ATrustedHopMayGoAnywhereButToTheAgent) {
    ConnectPolicy policy;
    policy.setOwnPort(8765);
    EXPECT_TRUE(policy.permits(endpoint("127.0.0.1", 9000), true));
    EXPECT_TRUE(policy.permits(endpoint("169.254.1.1", 80), true));
    EXPECT_FALSE(policy.permits(endpoint("127.0.0.1", 8765), true));
    EXPECT_FALSE(policy.permits(endpoint("::1", 8765), true));
}

TEST(ConnectPolicyTest, OnlyLoopbackEndpointsWithAPortCanBeListed) {
    const auto loopback = parseIpAddress("127.0.0.1");
    const auto v6 = parseIpAddress("::1");
    EXPECT_EQ(parseAllowedEndpoints(" 127.0.0.1:9000 , LocalHost:9001,[::1]:9002"),
              (std::vector<AllowedEndpoint>{{loopback, 9000}, {std::nullopt, 9001}, {v6, 9002}}));
    for (std::string_view refused :
         {"", "127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:70000", "127.0.0.1:x",
          "10.0.0.1:80", "169.254.1.1:80", "example.com:80", "::1:9000", "[::1]", "[fe80::1]:80",
          "localhost"})
        EXPECT_TRUE(parseAllowedEndpoints(refused).empty()) << refused;
}

TEST(ConnectPolicyTest, AddressTextIsReadStrictly) {
    EXPECT_EQ(parseIpAddress("::ffff:10.0.0.1"), parseIpAddress("10.0.0.1"));
    for (std::string_view text : {"", "1.2.3", "256.0.0.1", "localhost", "[::1]", "1.2.3.4 "})
        EXPECT_FALSE(parseIpAddress(text)) << text;
}

} // namespace
} // namespace hubora
