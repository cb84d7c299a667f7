// An acceptor whose accepts fail for want of descriptors still answers its doorbell, which is
// how connections handed back to the workers get served and closed, and it waits between tries
// instead of spinning; once accepts work again, the waiting connection is taken.
#include "platform/net.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hubora::net {
namespace {

using namespace std::chrono_literals;

class AcceptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        startup();
        auto listening = listenLoopback(0, 16);
        ASSERT_TRUE(listening);
        listener_ = std::move(*listening);
        shareListener(listener_, 5000ms, 5000ms);
        auto client = connectLoopback(*localPort(listener_));
        ASSERT_TRUE(client);
        client_ = std::move(*client);
        // A client that has spoken is handed over at once where the listener defers silent ones.
        ASSERT_TRUE(sendAll(client_, "GET / HTTP/1.1\r\n\r\n"));
    }
    void TearDown() override { failNextAccepts(listener_, 0); }

    Socket listener_;
    Socket client_;
    Doorbell bell_;
};

TEST_F(AcceptorTest, OutOfDescriptorsTheDoorbellIsStillAnswered) {
    Acceptor acceptor(listener_, bell_, 5000ms, 5000ms);
    failNextAccepts(listener_, 1u << 30);
    bell_.ring();
    Connection conn;
    EXPECT_EQ(acceptor.accept(conn, 5000ms), Acceptor::Outcome::Rang);
    EXPECT_FALSE(conn.socket.valid());
    bell_.ring();
    EXPECT_EQ(acceptor.accept(conn, std::nullopt), Acceptor::Outcome::Rang);
}

TEST_F(AcceptorTest, OutOfDescriptorsItWaitsBetweenTriesAndTakesTheConnectionLater) {
    Acceptor acceptor(listener_, bell_, 5000ms, 5000ms);
    constexpr unsigned kArranged = 1000;
    failNextAccepts(listener_, kArranged);
    Connection conn;
    const auto wait = 10 * kOutOfDescriptorsPause;
    EXPECT_EQ(acceptor.accept(conn, wait), Acceptor::Outcome::TimedOut);
    // One try per pause, give or take the first: a spinning acceptor would use them all.
    const unsigned tries = kArranged - failNextAccepts(listener_, 0);
    EXPECT_GE(tries, 2u);
    EXPECT_LE(tries, 12u);
    EXPECT_EQ(acceptor.accept(conn, 5000ms), Acceptor::Outcome::Accepted);
    EXPECT_TRUE(conn.socket.valid());
}

} // namespace
} // namespace hubora::net
