// The ends an acceptor gives a connection are the ones the system names for its socket, though
// it never asks the system per connection.
#include "platform/connection_ends.h"
#include "platform/net.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hubora::net {
namespace {

using namespace std::chrono_literals;

TEST(ConnectionEndsTest, AnAcceptedConnectionCarriesTheEndsItsSocketHas) {
    startup();
    auto listener = listenLoopback(0, 16);
    ASSERT_TRUE(listener);
    shareListener(*listener, 5000ms, 5000ms);
    Doorbell bell;
    Acceptor acceptor(*listener, bell, 5000ms, 5000ms);
    for (int i = 0; i < 3; ++i) {
        auto client = connectLoopback(*localPort(*listener));
        ASSERT_TRUE(client && sendAll(*client, "x"));
        Connection conn;
        ASSERT_EQ(acceptor.accept(conn, 5000ms), Acceptor::Outcome::Accepted);
        const auto asked = connectionEnds(conn.socket);
        const auto clientSide = connectionEnds(*client);
        ASSERT_TRUE(conn.ends && asked && clientSide);
        EXPECT_TRUE(*conn.ends == *asked);
        EXPECT_TRUE(conn.ends->peer == clientSide->local);
        EXPECT_EQ(conn.ends->local.port, *localPort(*listener));
        EXPECT_TRUE(peerIsLoopback(*conn.ends));
    }
}

TEST(ConnectionEndsTest, ASocketWithoutAPeerHasNone) {
    startup();
    auto listener = listenLoopback(0, 4);
    EXPECT_FALSE(connectionEnds(*listener).has_value());
    EXPECT_FALSE(connectionOf(Socket()).ends.has_value());
}

TEST(ConnectionEndsTest, LoopbackPeers) {
    struct Case {
        bool ipv6;
        std::array<std::uint8_t, 16> peer;
        bool loopback;
    };
    const Case cases[] = {
        {false, {127, 0, 0, 1}, true},
        {false, {127, 200, 3, 4}, true},
        {false, {10, 0, 0, 2}, false},
        {false, {0, 0, 0, 0}, false},
        {true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true},
        {true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 127, 0, 0, 1}, false},
        {true, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        ConnectionEnds ends{};
        ends.ipv6 = c.ipv6;
        ends.peer.address = c.peer;
        EXPECT_EQ(peerIsLoopback(ends), c.loopback) << int(c.peer[0]) << " " << c.ipv6;
    }
}

} // namespace
} // namespace hubora::net
