#include "server/stats_hub.h"

#include <algorithm>

namespace hubora {

void StatsHub::subscribe(TextSender sender) {
    std::lock_guard lock(subscribersMutex_);
    subscribers_.push_back(std::move(sender));
}

std::size_t StatsHub::subscriberCount() {
    std::lock_guard lock(subscribersMutex_);
    return subscribers_.size();
}

std::string StatsHub::latest() {
    std::lock_guard lock(latestMutex_);
    return latest_;
}

void StatsHub::publish(const std::string& text) {
    {
        std::lock_guard lock(latestMutex_);
        latest_ = text;
    }
    std::lock_guard lock(subscribersMutex_);
    std::erase_if(subscribers_, [&](TextSender& s) { return !s.send(text); });
}

} // namespace hubora
