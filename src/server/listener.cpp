#include "server/listener.h"

#include "server/connection.h"
#include "server/head_wait_room.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace hubora {
namespace {

struct Pool : std::enable_shared_from_this<Pool> {
    // A constructor rather than aggregate initialisation through make_shared, which clang 14
    // does not accept with parentheses.
    Pool(net::Socket l, Agent& a, PoolLimits lim)
        : listener(std::move(l)), agent(a), limits(lim),
          room([this](net::Socket& s) { return startWorkerFor(s); }, lim.waitingRoom) {}

    bool reserveWorker() {
        if (total.fetch_add(1) >= limits.max) {
            total.fetch_sub(1);
            return false;
        }
        return true;
    }
    bool startWorkerFor(net::Socket& first);
    void addWorker();

    net::Socket listener;
    Agent& agent;
    PoolLimits limits;
    std::atomic<std::size_t> total{0};
    std::atomic<std::size_t> waiting{0};
    HeadWaitRoom room;
};

void runWorker(std::shared_ptr<Pool> pool, std::optional<net::Socket> first);

void Pool::addWorker() {
    if (reserveWorker())
        std::thread(runWorker, shared_from_this(), std::nullopt).detach();
}

// A worker that starts with a connection from the waiting room, then joins the others. Workers
// idle in accept cannot take the connection from the room, so while any idles the new one may
// go past the bound: the workers actually serving still stay within it.
bool Pool::startWorkerFor(net::Socket& first) {
    if (waiting.load() > 0)
        total.fetch_add(1);
    else if (!reserveWorker())
        return false;
    std::thread(runWorker, shared_from_this(), std::optional<net::Socket>(std::move(first)))
        .detach();
    return true;
}

// Serves a connection whose first bytes arrive within the grace period; a silent one moves to
// the waiting room for the rest of its head time-out, so it does not hold this worker.
void take(Pool& pool, net::Socket conn) {
    const ConnectionTimeouts& timeouts = pool.limits.timeouts;
    if (!net::waitReadable(conn, pool.limits.headGrace)) {
        pool.room.add(std::move(conn), HeadWaitRoom::Clock::now() + timeouts.head);
        return;
    }
    serveConnection(std::move(conn), pool.agent, timeouts);
}

void runWorker(std::shared_ptr<Pool> pool, std::optional<net::Socket> first) {
    if (first)
        serveConnection(std::move(*first), pool->agent, pool->limits.timeouts);
    for (;;) {
        if (pool->waiting.load() >= pool->limits.base && pool->total.load() > pool->limits.base) {
            pool->total.fetch_sub(1);
            return;
        }
        pool->waiting.fetch_add(1);
        auto conn = net::accept(pool->listener);
        const std::size_t stillWaiting = pool->waiting.fetch_sub(1) - 1;
        if (!conn) {
            // Out of descriptors or a reset before accept: try again without spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (stillWaiting == 0)
            pool->addWorker();
        take(*pool, std::move(*conn));
    }
}

} // namespace

void startListener(net::Socket listener, Agent& agent, PoolLimits limits) {
    auto pool = std::make_shared<Pool>(std::move(listener), agent, limits);
    std::thread([pool] { pool->room.run(); }).detach();
    for (std::size_t i = 0; i < limits.base; ++i)
        pool->addWorker();
}

} // namespace hubora
