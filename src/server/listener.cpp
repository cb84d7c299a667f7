#include "server/listener.h"

#include "server/connection.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace hubora {
namespace {

struct Pool {
    // A constructor rather than aggregate initialisation through make_shared, which clang 14
    // does not accept with parentheses.
    Pool(net::Socket l, Agent& a, PoolLimits lim) : listener(std::move(l)), agent(a), limits(lim) {}

    net::Socket listener;
    Agent& agent;
    PoolLimits limits;
    std::atomic<std::size_t> total{0};
    std::atomic<std::size_t> waiting{0};
};

void runWorker(std::shared_ptr<Pool> pool);

void addWorker(const std::shared_ptr<Pool>& pool) {
    if (pool->total.fetch_add(1) >= pool->limits.max) {
        pool->total.fetch_sub(1);
        return;
    }
    std::thread(runWorker, pool).detach();
}

void runWorker(std::shared_ptr<Pool> pool) {
    for (;;) {
        pool->waiting.fetch_add(1);
        auto conn = net::accept(pool->listener);
        const std::size_t stillWaiting = pool->waiting.fetch_sub(1) - 1;
        if (!conn) {
            // Out of descriptors or a reset before accept: try again without spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (stillWaiting == 0)
            addWorker(pool);
        serveConnection(std::move(*conn), pool->agent, pool->limits.timeouts);
        if (pool->waiting.load() >= pool->limits.base && pool->total.load() > pool->limits.base) {
            pool->total.fetch_sub(1);
            return;
        }
    }
}

} // namespace

void startListener(net::Socket listener, Agent& agent, PoolLimits limits) {
    auto pool = std::make_shared<Pool>(std::move(listener), agent, limits);
    for (std::size_t i = 0; i < limits.base; ++i)
        addWorker(pool);
}

} // namespace hubora
