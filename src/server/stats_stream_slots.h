#pragma once
// Admission of statistics streams: each holds a thread for as long as it is open, so their
// number is bounded, and a page holds its slot only while it keeps reading: one that has not
// taken what was sent within the send wait loses it.

#include <atomic>
#include <chrono>
#include <cstddef>

namespace hubora {

class StatsStreamSlots {
public:
    static constexpr std::size_t kDefaultCapacity = 64;
    static constexpr std::chrono::milliseconds kDefaultSendWait{10000};
    explicit StatsStreamSlots(std::size_t capacity = kDefaultCapacity,
                              std::chrono::milliseconds sendWait = kDefaultSendWait)
        : capacity_(capacity), sendWait_(sendWait) {}
    // False when every slot is taken.
    bool tryTake();
    void release();
    std::size_t inUse() const { return used_.load(); }
    // How long a page may take to read what its stream sent before the stream ends.
    std::chrono::milliseconds sendWait() const { return sendWait_; }

private:
    std::size_t capacity_;
    std::chrono::milliseconds sendWait_;
    std::atomic<std::size_t> used_{0};
};

} // namespace hubora
