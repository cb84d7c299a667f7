#include "platform/net.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hubora::net {
namespace {

using namespace std::chrono_literals;

struct ConnectedPair {
    Socket listener = *listenLoopback(0, 4);
    Socket client = *connectLoopback(*localPort(listener));
    Socket server = *accept(listener);
};

TEST(SocketWaitTest, ReadableOnceBytesOrTheCloseArrive) {
    ConnectedPair a, b;
    EXPECT_FALSE(waitReadable(a.server, 0ms));
    EXPECT_FALSE(waitReadable(a.server, 20ms));
    ASSERT_TRUE(sendAll(a.client, "x"));
    EXPECT_TRUE(waitReadable(a.server, 10s));

    const Socket* const both[] = {&a.server, &b.server};
    EXPECT_EQ(readableAmong(both, 10s), (std::vector<std::size_t>{0}));
    b.client.close();
    EXPECT_TRUE(waitReadable(b.server, 10s));
    char c;
    ASSERT_EQ(receive(a.server, &c, 1), 1);
    EXPECT_EQ(readableAmong(both, 10s), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(readableAmong({}, 0ms).empty());
}

} // namespace
} // namespace hubora::net
