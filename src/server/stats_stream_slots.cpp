#include "server/stats_stream_slots.h"

namespace hubora {

bool StatsStreamSlots::tryTake() {
    std::size_t used = used_.load();
    do {
        if (used >= capacity_)
            return false;
    } while (!used_.compare_exchange_weak(used, used + 1));
    return true;
}

void StatsStreamSlots::release() {
    used_.fetch_sub(1);
}

} // namespace hubora
