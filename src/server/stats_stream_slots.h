#pragma once
// Admission of statistics streams: each holds a thread for as long as it is open, so their
// number is bounded.

#include <atomic>
#include <cstddef>

namespace hubora {

class StatsStreamSlots {
public:
    static constexpr std::size_t kDefaultCapacity = 64;
    explicit StatsStreamSlots(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
    // False when every slot is taken.
    bool tryTake();
    void release();
    std::size_t inUse() const { return used_.load(); }

private:
    std::size_t capacity_;
    std::atomic<std::size_t> used_{0};
};

} // namespace hubora
