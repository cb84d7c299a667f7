// The pool lives through threads it cannot have: it retries its start and serves with the
// workers it has.
#include "core/thread_start.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace hubora::test {
namespace {

TEST(ListenerTest, ThreadsThatCannotStartAreRetriedOrDoneWithout) {
    PoolLimits limits;
    limits.base = 2;
    failNextThreadStarts(3); // the first starts fail: the pool tries again
    static auto* server = new TestServer({}, limits);
    EXPECT_EQ(bodyOf(exchange(server->port(), "GET /v1/x HTTP/1.1\r\n\r\n")),
              R"({"error":"not found"})");

    // No further worker at all: the base workers serve every client in turn.
    failNextThreadStarts(1u << 30);
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&] {
            answered += bodyOf(exchange(server->port(), "GET /v1/x HTTP/1.1\r\n\r\n")) ==
                        R"({"error":"not found"})";
        });
    for (auto& c : clients)
        c.join();
    failNextThreadStarts(0);
    EXPECT_EQ(answered.load(), 8);
}

} // namespace
} // namespace hubora::test
