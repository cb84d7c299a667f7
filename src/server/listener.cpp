#include "server/listener.h"

#include "core/thread_start.h"
#include "platform/free_memory.h"
#include "server/connection.h"
#include "server/head_wait_room.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace hubora {
namespace {

constexpr std::chrono::milliseconds kRetryPause{100};

// One thread accepts and hands each connection to the pool's waiting workers. Workers outlive
// their connection by `idleLinger`, so a steady load reuses them instead of starting and ending
// a thread per connection, which cost more than the request itself.
class Pool : public std::enable_shared_from_this<Pool> {
public:
    Pool(net::Socket listener, Agent& agent, PoolLimits limits)
        : listener_(std::move(listener)), agent_(agent), limits_(limits),
          room_([this](net::Socket& s) { return offer(s); }, limits.waitingRoom) {}

    // Without a thread to be had, tries again after a pause: a listener without its acceptor or
    // workers would leave every connection in the backlog.
    void start() {
        auto self = shared_from_this();
        while (!tryStartThread([self] { self->room_.run(); }))
            std::this_thread::sleep_for(kRetryPause);
        while (!tryStartThread([self] { self->acceptLoop(); }))
            std::this_thread::sleep_for(kRetryPause);
        std::unique_lock lock(mutex_);
        while (total_ < limits_.base) {
            if (startWorker())
                continue;
            lock.unlock();
            std::this_thread::sleep_for(kRetryPause);
            lock.lock();
        }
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

    // An idle worker's place: the connection handed to it lands here.
    struct Seat {
        std::condition_variable wake;
        std::optional<net::Socket> conn;
    };

    // Workers started but not yet seated take the connections in `ready_`. After a failed
    // thread start the pool counts as full until a worker is free again.
    bool canTakeMore() const {
        return !idle_.empty() || ready_.size() < starting_ || (total_ < limits_.max && !stalled_);
    }

    // The most recently seated worker gets the connection: its stack and caches are still warm,
    // and under a steady load the workers at the bottom wait out their linger and end.
    void handOver(net::Socket conn) {
        if (!idle_.empty()) {
            Seat* seat = idle_.back();
            idle_.pop_back();
            seat->conn = std::move(conn);
            seat->wake.notify_one();
            return;
        }
        ready_.push_back(std::move(conn));
        if (ready_.size() > starting_)
            startWorker();
    }

    // False when no thread could be had; the connections in `ready_` then wait for a free
    // worker.
    bool startWorker() {
        ++total_;
        ++starting_;
        if (tryStartThread([self = shared_from_this()] { self->work(); }))
            return true;
        --total_;
        --starting_;
        stalled_ = true;
        return false;
    }

    void work() {
        std::unique_lock lock(mutex_);
        --starting_;
        for (;;) {
            std::optional<net::Socket> conn = nextConnection(lock);
            if (!conn) {
                const bool atRest = total_ == limits_.base;
                lock.unlock();
                if (atRest)
                    releaseFreeMemory();
                return;
            }
            lock.unlock();
            take(std::move(*conn));
            lock.lock();
            stalled_ = false; // a worker is free: the next start may succeed
        }
    }

    // Nothing when this worker is one too many and has waited out its linger: it leaves the
    // pool. The base workers wait without a time-out, so an idle agent wakes no worker at all.
    std::optional<net::Socket> nextConnection(std::unique_lock<std::mutex>& lock) {
        if (!ready_.empty()) {
            net::Socket conn = std::move(ready_.front());
            ready_.pop_front();
            return conn;
        }
        Seat seat;
        const auto handed = [&] { return seat.conn.has_value(); };
        idle_.push_back(&seat);
        freed_.notify_one();
        for (;;) {
            if (total_ <= limits_.base)
                seat.wake.wait(lock, handed);
            if (handed() || seat.wake.wait_for(lock, limits_.idleLinger, handed))
                return std::move(seat.conn);
            if (total_ > limits_.base) {
                std::erase(idle_, &seat);
                --total_;
                return std::nullopt;
            }
        }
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
    std::condition_variable freed_; // a worker is free: the acceptor may go on
    std::vector<Seat*> idle_;       // seated workers, the most recent last
    std::deque<net::Socket> ready_; // connections for the workers being started
    std::size_t total_ = 0;         // workers alive
    std::size_t starting_ = 0;
    bool stalled_ = false; // the last thread start failed
    HeadWaitRoom room_;
};

} // namespace

void startListener(net::Socket listener, Agent& agent, PoolLimits limits) {
    std::make_shared<Pool>(std::move(listener), agent, limits)->start();
}

} // namespace hubora
