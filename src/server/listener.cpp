#include "server/listener.h"

#include "server/connection.h"
#include "server/head_wait_room.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace hubora {
namespace {

// One thread accepts and hands each connection to the pool's waiting workers. Workers outlive
// their connection by `idleLinger`, so a steady load reuses them instead of starting and ending
// a thread per connection, which cost more than the request itself.
class Pool : public std::enable_shared_from_this<Pool> {
public:
    Pool(net::Socket listener, Agent& agent, PoolLimits limits)
        : listener_(std::move(listener)), agent_(agent), limits_(limits),
          room_([this](net::Socket& s) { return offer(s); }, limits.waitingRoom) {}

    void start() {
        auto self = shared_from_this();
        std::thread([self] { self->room_.run(); }).detach();
        std::thread([self] { self->acceptLoop(); }).detach();
        std::lock_guard lock(mutex_);
        while (total_ < limits_.base)
            startWorker();
    }

private:
    void acceptLoop() {
        for (;;) {
            auto conn = net::accept(listener_);
            if (!conn) {
                // Out of descriptors or a reset before accept: try again without spinning.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            std::unique_lock lock(mutex_);
            // At the bound with every worker busy, this connection waits for the next free
            // worker and later ones wait in the kernel's backlog.
            freed_.wait(lock, [&] { return canTakeMore(); });
            handOver(std::move(*conn));
        }
    }

    // From the waiting room, which keeps the connection when no worker can take it now.
    bool offer(net::Socket& conn) {
        std::lock_guard lock(mutex_);
        if (!canTakeMore())
            return false;
        handOver(std::move(conn));
        return true;
    }

    // Workers started but not yet waiting will each take a connection too.
    std::size_t comingFree() const { return idle_ + starting_; }
    bool canTakeMore() const { return ready_.size() < comingFree() || total_ < limits_.max; }

    void handOver(net::Socket conn) {
        ready_.push_back(std::move(conn));
        if (ready_.size() > comingFree())
            startWorker();
        else
            arrived_.notify_one();
    }

    void startWorker() {
        ++total_;
        ++starting_;
        std::thread([self = shared_from_this()] { self->work(); }).detach();
    }

    void work() {
        std::unique_lock lock(mutex_);
        --starting_;
        for (;;) {
            if (!waitForConnection(lock))
                return;
            net::Socket conn = std::move(ready_.front());
            ready_.pop_front();
            lock.unlock();
            take(std::move(conn));
            lock.lock();
        }
    }

    // False when this worker is one too many and has waited out its linger: it leaves the pool.
    // The base workers wait without a time-out, so an idle agent wakes no worker at all.
    bool waitForConnection(std::unique_lock<std::mutex>& lock) {
        const auto hasOne = [&] { return !ready_.empty(); };
        ++idle_;
        freed_.notify_one();
        for (;;) {
            if (total_ <= limits_.base)
                arrived_.wait(lock, hasOne);
            if (hasOne() || arrived_.wait_for(lock, limits_.idleLinger, hasOne))
                break;
            if (total_ > limits_.base) {
                --idle_;
                --total_;
                return false;
            }
        }
        --idle_;
        return true;
    }

    // Serves a connection whose first bytes arrive within the grace period; a silent one moves
    // to the waiting room for the rest of its head time-out, so it does not hold this worker.
    void take(net::Socket conn) {
        const ConnectionTimeouts& timeouts = limits_.timeouts;
        if (!net::waitReadable(conn, limits_.headGrace)) {
            room_.add(std::move(conn), HeadWaitRoom::Clock::now() + timeouts.head);
            return;
        }
        serveConnection(std::move(conn), agent_, timeouts);
    }

    net::Socket listener_;
    Agent& agent_;
    const PoolLimits limits_;
    std::mutex mutex_;
    std::condition_variable arrived_;   // a connection is ready for a worker
    std::condition_variable freed_;   // a worker is free: the acceptor may go on
    std::deque<net::Socket> ready_;
    std::size_t total_ = 0; // workers alive
    std::size_t idle_ = 0;  // workers waiting for a connection
    std::size_t starting_ = 0;
    HeadWaitRoom room_;
};

} // namespace

void startListener(net::Socket listener, Agent& agent, PoolLimits limits) {
    std::make_shared<Pool>(std::move(listener), agent, limits)->start();
}

} // namespace hubora
