#include "server/head_wait_room.h"

#include <algorithm>
#include <iterator>

namespace hubora {

HeadWaitRoom::HeadWaitRoom(Hand hand, std::size_t capacity, std::chrono::milliseconds watchInterval)
    : hand_(std::move(hand)), capacity_(capacity), watchInterval_(watchInterval) {}

void HeadWaitRoom::add(net::Connection connection, Clock::time_point deadline) {
    if (size_.fetch_add(1) >= capacity_) {
        size_.fetch_sub(1);
        return; // the connection closes here
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back({std::move(connection), deadline});
    }
    arrived_.notify_one();
}

void HeadWaitRoom::run() {
    std::vector<Waiting> watched;
    std::vector<const net::Socket*> sockets;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Sleeps while nobody waits; otherwise looks again every interval for newcomers.
            arrived_.wait(lock, [&] { return !incoming_.empty() || !watched.empty(); });
            std::move(incoming_.begin(), incoming_.end(), std::back_inserter(watched));
            incoming_.clear();
        }
        sockets.clear();
        for (const Waiting& w : watched)
            sockets.push_back(&w.connection.socket);
        sort(watched, net::readableAmong(sockets, watchInterval_));
    }
}

void HeadWaitRoom::sort(std::vector<Waiting>& watched, const std::vector<std::size_t>& ready) {
    const Clock::time_point now = Clock::now();
    std::vector<bool> readable(watched.size(), false);
    for (const std::size_t i : ready)
        readable[i] = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        Waiting& w = watched[i];
        const bool handed = readable[i] && hand_(w.connection);
        if (handed || now >= w.deadline)
            continue; // handed over, or closed when `watched` shrinks
        if (kept != i)
            watched[kept] = std::move(w);
        ++kept;
    }
    size_.fetch_sub(watched.size() - kept);
    watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(kept), watched.end());
}

} // namespace hubora
