#include "server/stats_hub.h"

#include <algorithm>
#include <iterator>

namespace hubora {

void StatsHub::subscribe(TextSender sender) {
    {
        std::lock_guard lock(subscribersMutex_);
        subscribers_.push_back(std::move(sender));
    }
    subscribed_.notify_all();
}

std::size_t StatsHub::subscriberCount() {
    std::lock_guard lock(subscribersMutex_);
    return subscribers_.size() + posting_;
}

void StatsHub::waitForSubscriber() {
    std::unique_lock lock(subscribersMutex_);
    subscribed_.wait(lock, [&] { return subscribers_.size() + posting_ > 0; });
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
    // Each channel takes its own lock to post, so the list is taken out first and posted to
    // without the list's lock; streams that subscribe meanwhile join behind the kept ones.
    std::vector<TextSender> posting;
    {
        std::lock_guard lock(subscribersMutex_);
        posting.swap(subscribers_);
        posting_ = posting.size();
    }
    std::erase_if(posting, [&](TextSender& s) { return !s.send(text); });
    std::lock_guard lock(subscribersMutex_);
    posting_ = 0;
    subscribers_.insert(subscribers_.begin(), std::make_move_iterator(posting.begin()),
                        std::make_move_iterator(posting.end()));
}

} // namespace hubora
