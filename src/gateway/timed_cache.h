#pragma once
// A process-wide response cache: key → (stored instant, value) behind one mutex, bounded by its
// entry count and by the bytes it holds. A store first removes what has expired, and a store that
// would pass a bound empties the cache: the bounds hold without any bookkeeping of use. The mutex
// is held only to copy a value in or out, never while fetching.

#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

namespace hubora {

// The bytes a value keeps alive beyond itself: what the cache counts against its budget.
inline std::size_t heldBytes(const std::string& text) {
    return text.capacity();
}
template <typename T>
requires std::is_arithmetic_v<T> std::size_t heldBytes(T) {
    return 0;
}
template <typename T> std::size_t heldBytes(const std::shared_ptr<T>& shared) {
    return shared ? sizeof(T) + heldBytes(*shared) : 0;
}
template <typename T> std::size_t heldBytes(const std::optional<T>& value) {
    return value ? heldBytes(*value) : 0;
}

struct CacheBounds {
    static constexpr std::size_t kNone = 0;
    std::size_t entries = kNone; // kNone: no bound
    std::size_t bytes = kNone;   // kNone: no bound
};

template <typename Value> class TimedCache {
public:
    using Clock = std::chrono::steady_clock;

    // What one entry costs besides its key's and value's bytes: the map's node and the entry.
    static constexpr std::size_t kEntryOverhead = 96 + sizeof(std::string) + sizeof(Value);

    // `now` is the monotonic clock; tests pass their own.
    explicit TimedCache(Clock::duration ttl, CacheBounds bounds = {},
                        std::function<Clock::time_point()> now = &Clock::now)
        : ttl_(ttl), bounds_(bounds), now_(std::move(now)) {}

    // A copy of the value stored under `key` if it is younger than the time to live.
    std::optional<Value> find(const std::string& key) const {
        const auto now = now_();
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || isExpired(it->second, now))
            return std::nullopt;
        return it->second.value;
    }

    // Stores `value` under `key`, replacing any older entry for it. A value larger than the whole
    // budget is not kept at all.
    void store(const std::string& key, Value value) {
        const auto now = now_();
        const std::size_t cost = kEntryOverhead + key.size() + heldBytes(value);
        std::lock_guard lock(mutex_);
        removeExpired(now);
        // Full even when the key is already there: everything goes.
        if (bounds_.entries != CacheBounds::kNone && entries_.size() >= bounds_.entries)
            clear();
        remove(key);
        if (bounds_.bytes != CacheBounds::kNone) {
            if (cost > bounds_.bytes)
                return;
            if (bytes_ + cost > bounds_.bytes)
                clear();
        }
        entries_.emplace(key, Entry{now, std::move(value), cost});
        bytes_ += cost;
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    // What the entries hold, as counted against the budget.
    std::size_t bytes() const {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    struct Entry {
        Clock::time_point stored;
        Value value;
        std::size_t cost;
    };

    bool isExpired(const Entry& entry, Clock::time_point now) const {
        return now - entry.stored >= ttl_;
    }

    void removeExpired(Clock::time_point now) {
        std::erase_if(entries_, [&](const auto& item) {
            if (!isExpired(item.second, now))
                return false;
            bytes_ -= item.second.cost;
            return true;
        });
    }

    void clear() {
        entries_.clear();
        bytes_ = 0;
    }

    void remove(const std::string& key) {
        if (const auto it = entries_.find(key); it != entries_.end()) {
            bytes_ -= it->second.cost;
            entries_.erase(it);
        }
    }

    const Clock::duration ttl_;
    const CacheBounds bounds_;
    const std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
};

} // namespace hubora
