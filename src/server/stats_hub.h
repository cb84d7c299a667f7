#pragma once
// What the statistics sampler shares with the streams: the subscriber list and the latest
// snapshot text, each behind its own mutex (never both held at once).

#include "core/text_channel.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace hubora {

class StatsHub {
public:
    void subscribe(TextSender sender);
    std::size_t subscriberCount();
    // Returns once a subscriber is registered, at once if one is.
    void waitForSubscriber();
    // Empty until the first snapshot was published.
    std::string latest();
    // Replaces the latest text, then posts it to every subscriber, dropping those whose
    // receiver is gone. Called by one sampler thread at a time.
    void publish(const std::string& text);

private:
    std::mutex subscribersMutex_;
    std::condition_variable subscribed_;
    std::vector<TextSender> subscribers_;
    // Subscribers taken out of the list while a text is posted to them; still counted.
    std::size_t posting_ = 0;
    std::mutex latestMutex_;
    std::string latest_;
};

} // namespace hubora
