#pragma once
// A process-wide response cache: key → (stored instant, value) behind one mutex. Entries are
// never evicted one by one; a store into a full cache empties it first, which keeps the bound
// without any bookkeeping. The mutex is held only to copy a value in or out, never while
// fetching.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace hubora {

template <typename Value> class TimedCache {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kUnbounded = 0;

    // `now` is the monotonic clock; tests pass their own.
    explicit TimedCache(Clock::duration ttl, std::size_t sizeBound = kUnbounded,
                        std::function<Clock::time_point()> now = &Clock::now)
        : ttl_(ttl), sizeBound_(sizeBound), now_(std::move(now)) {}

    // A copy of the value stored under `key` if it is younger than the time to live.
    std::optional<Value> find(const std::string& key) const {
        const auto now = now_();
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || now - it->second.stored >= ttl_)
            return std::nullopt;
        return it->second.value;
    }

    void store(const std::string& key, Value value) {
        const auto now = now_();
        std::lock_guard lock(mutex_);
        if (sizeBound_ != kUnbounded && entries_.size() >= sizeBound_)
            entries_.clear();
        entries_.insert_or_assign(key, Entry{now, std::move(value)});
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        Clock::time_point stored;
        Value value;
    };

    const Clock::duration ttl_;
    const std::size_t sizeBound_;
    const std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

} // namespace hubora
