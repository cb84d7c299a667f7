#pragma once
// Connections accepted before their request has arrived wait here, all watched by one thread,
// instead of each holding a worker through the head time-out. A thousand silent clients then
// cost one thread and a descriptor each, and the workers stay free for clients that speak.

#include "platform/net.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace hubora {

class HeadWaitRoom {
public:
    using Clock = std::chrono::steady_clock;
    // Takes a connection whose first bytes have arrived and returns true; false (leaving the
    // connection alone) when it cannot take one now, and the connection waits on.
    using Hand = std::function<bool(net::Connection&)>;

    HeadWaitRoom(Hand hand, std::size_t capacity,
                 std::chrono::milliseconds watchInterval = std::chrono::milliseconds(20));

    // Watches the connection until its first bytes arrive or the deadline passes, when it is
    // closed unanswered. A full room closes it at once.
    void add(net::Connection connection, Clock::time_point deadline);

    // Runs for the life of the process, on a thread of its own.
    void run();

private:
    struct Waiting {
        net::Connection connection;
        Clock::time_point deadline;
    };

    // Hands over the ready ones and drops the expired ones; the rest stay in `watched`.
    void sort(std::vector<Waiting>& watched, const std::vector<std::size_t>& ready);

    Hand hand_;
    std::size_t capacity_;
    std::chrono::milliseconds watchInterval_;
    std::atomic<std::size_t> size_{0};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Waiting> incoming_;
};

} // namespace hubora
