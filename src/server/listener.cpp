#include "server/listener.h"

#include "core/thread_start.h"
#include "platform/free_memory.h"
#include "server/connection.h"
#include "server/head_wait_room.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace hubora {
namespace {

// A failed thread start is tried again after this pause, so the pool neither spins nor gives up.
constexpr std::chrono::milliseconds kRetryPause{100};

// Without a thread to be had, tries again after a pause: a listener without its workers would
// leave every connection in the backlog.
template <typename F> void startThreadUntilItRuns(const F& work) {
    while (!tryStartThread(work))
        std::this_thread::sleep_for(kRetryPause);
}

// Workers accept for themselves: a connection wakes one waiting worker and is served on that
// thread, with no hand-off between threads. Workers outlive their connection, so a steady load
// reuses them instead of starting and ending a thread per connection, and the pool grows only
// while slow connections hold every worker.
class Pool : public std::enable_shared_from_this<Pool> {
public:
    Pool(net::Socket listener, ServerContext& server, PoolLimits limits)
        : listener_(std::move(listener)), server_(server), limits_(limits),
          room_([this](net::Connection& c) { return offer(c); }, limits.waitingRoom),
          headGrace_(net::shareListener(listener_, limits_.timeouts.head, limits_.timeouts.send)
                         ? std::chrono::milliseconds::zero()
                         : limits_.headGrace) {}

    void start() {
        auto self = shared_from_this();
        startThreadUntilItRuns([self] { self->room_.run(); });
        startThreadUntilItRuns([self] { self->growWhenHeld(); });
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
    // Under the lock. A worker counts as waiting from its start, so a burst does not start one
    // per connection before the first has even begun to accept. `first`, the connection the new
    // worker serves before it accepts, stays with the caller when no thread could be had.
    bool startWorker(std::optional<net::Connection>& first) {
        ++total_;
        ++waiting_;
        auto conn = std::make_shared<std::optional<net::Connection>>(std::move(first));
        if (tryStartThread([self = shared_from_this(), conn] { self->work(std::move(*conn)); }))
            return true;
        --total_;
        --waiting_;
        first = std::move(*conn);
        return false;
    }

    bool startWorker() {
        std::optional<net::Connection> none;
        return startWorker(none);
    }

    void work(std::optional<net::Connection> first) {
        if (first)
            serve(std::move(*first));
        net::Acceptor acceptor(listener_, bell_, limits_.timeouts.head, limits_.timeouts.send);
        for (;;) {
            net::Connection conn;
            switch (acceptor.accept(conn, waitLimit())) {
            case net::Acceptor::Outcome::Accepted:
                serve(std::move(conn));
                break;
            case net::Acceptor::Outcome::Rang:
                if (auto handed = takeHanded())
                    serve(std::move(*handed));
                break;
            case net::Acceptor::Outcome::TimedOut:
                if (leave())
                    return;
                break;
            case net::Acceptor::Outcome::Failed:
                // A refusal the acceptor does not wait out itself: try again without spinning.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                break;
            }
        }
    }

    // Base workers wait without a time-out, so an idle agent wakes no worker at all.
    std::optional<std::chrono::milliseconds> waitLimit() {
        std::lock_guard lock(mutex_);
        return total_ > limits_.base ? std::optional(limits_.idleLinger) : std::nullopt;
    }

    // Serves one connection between leaving and rejoining the waiting workers. The last waiting
    // worker to take a connection starts another below the bound; without a thread to be had,
    // the next free worker accepts. A connection silent through the grace period moves to the
    // waiting room for the rest of its head time-out, so it does not hold this worker.
    void serve(net::Connection conn) {
        {
            std::lock_guard lock(mutex_);
            if (--waiting_ == 0)
                saturated_.notify_one();
        }
        auto silent = serveConnection(std::move(conn), server_, limits_.timeouts, headGrace_);
        if (silent)
            room_.add(std::move(*silent), HeadWaitRoom::Clock::now() + limits_.timeouts.head);
        std::lock_guard lock(mutex_);
        ++waiting_;
        ++returns_;
    }

    // The pool grows only while its workers are held: when none has come back to wait for
    // `growDelay` after the last one took a connection, a worker is added, and again after each
    // further delay. Short requests bring a worker back well within it, so a busy pool of quick
    // requests stays at its base instead of adding threads that only take turns on the cores.
    void growWhenHeld() {
        std::unique_lock lock(mutex_);
        for (;;) {
            saturated_.wait(lock, [&] { return waiting_ == 0 && total_ < limits_.max; });
            const std::uint64_t returnsBefore = returns_;
            lock.unlock();
            std::this_thread::sleep_for(limits_.growDelay);
            lock.lock();
            if (waiting_ > 0 || returns_ != returnsBefore || total_ >= limits_.max)
                continue;
            if (!startWorker()) {
                lock.unlock();
                std::this_thread::sleep_for(kRetryPause);
                lock.lock();
            }
        }
    }

    // A worker beyond the base whose linger has passed ends; a base worker waits on. The last
    // one to end gives the burst's freed heap back.
    bool leave() {
        bool atRest = false;
        {
            std::lock_guard lock(mutex_);
            if (total_ <= limits_.base)
                return false;
            --total_;
            --waiting_;
            atRest = total_ == limits_.base;
        }
        if (atRest)
            releaseFreeMemory();
        return true;
    }

    // From the waiting room: a connection whose first bytes arrived goes to a waiting worker,
    // else to a worker of its own below the bound. False (the room keeps it) when every worker
    // is busy at the bound, or no thread could be had.
    bool offer(net::Connection& conn) {
        std::lock_guard lock(mutex_);
        if (waiting_ > 0) {
            handed_.push_back(std::move(conn));
            bell_.ring();
            return true;
        }
        if (total_ >= limits_.max)
            return false;
        std::optional<net::Connection> handed(std::move(conn));
        if (startWorker(handed))
            return true;
        conn = std::move(*handed);
        return false;
    }

    std::optional<net::Connection> takeHanded() {
        std::lock_guard lock(mutex_);
        if (handed_.empty())
            return std::nullopt;
        net::Connection conn = std::move(handed_.front());
        handed_.pop_front();
        return conn;
    }

    net::Socket listener_;
    ServerContext& server_;
    const PoolLimits limits_;
    std::mutex mutex_;
    std::size_t total_ = 0;             // workers alive
    std::size_t waiting_ = 0;           // workers waiting for a connection
    std::uint64_t returns_ = 0;         // connections served so far
    std::condition_variable saturated_; // the last waiting worker took a connection
    // Connections from the waiting room for waiting workers, each announced by a ring.
    std::deque<net::Connection> handed_;
    net::Doorbell bell_;
    HeadWaitRoom room_;
    const std::chrono::milliseconds headGrace_;
};

} // namespace

void startListener(net::Socket listener, ServerContext& server, PoolLimits limits) {
    std::make_shared<Pool>(std::move(listener), server, limits)->start();
}

} // namespace hubora
