// The listener's pool grows for concurrent connections and gives its extra workers back once
// they have waited out their linger (threads counted from /proc).
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

std::size_t threadCount() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

bool threadsFallTo(std::size_t count, std::chrono::milliseconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (threadCount() > count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(WorkerPoolTest, ExtraWorkersEndAfterTheirLinger) {
    PoolLimits limits;
    limits.base = 1;
    limits.idleLinger = 100ms;
    static auto* server = new TestServer({}, limits);
    std::this_thread::sleep_for(100ms);
    const std::size_t idle = threadCount();

    // Each client holds a worker while its body has not arrived.
    constexpr int kClients = 12;
    std::vector<net::Socket> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(connectTo(server->port()));
        net::sendAll(clients.back(), "POST /v1/data HTTP/1.1\r\nContent-Length: 2\r\n\r\n");
    }
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (threadCount() < idle + kClients - 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(threadCount(), idle + kClients - 1);
    for (net::Socket& c : clients) {
        net::sendAll(c, "{}");
        EXPECT_EQ(bodyOf(readAll(c)), R"({"ok":true})");
    }
    EXPECT_TRUE(threadsFallTo(idle, 10s)) << threadCount() << " threads, " << idle << " before";
    EXPECT_EQ(bodyOf(exchange(server->port(), "GET /v1/x HTTP/1.1\r\n\r\n")),
              R"({"error":"not found"})");
}

// At the bound, later connections wait in the kernel's backlog and are served as workers come
// free.
TEST(WorkerPoolTest, ThePoolStopsGrowingAtItsBound) {
    PoolLimits limits;
    limits.base = 1;
    limits.max = 3;
    limits.idleLinger = 100ms;
    static auto* server = new TestServer({}, limits);
    std::this_thread::sleep_for(100ms);
    const std::size_t idle = threadCount();

    std::vector<net::Socket> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(connectTo(server->port()));
        net::sendAll(clients.back(), "POST /v1/data HTTP/1.1\r\nContent-Length: 2\r\n\r\n");
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(threadCount(), idle + limits.max - limits.base);
    for (net::Socket& c : clients) {
        net::sendAll(c, "{}");
        EXPECT_EQ(bodyOf(readAll(c)), R"({"ok":true})");
    }
}

} // namespace
} // namespace hubora::test
