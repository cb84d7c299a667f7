#pragma once
// The bytes of request bodies held at once, across all connections. A burst of large posts
// takes turns here instead of each holding its 16 MiB at the same moment, so memory stays
// bounded whatever the number of clients; once the last large body is gone the freed heap goes
// back to the system.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace hubora {

class BodyBudget {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kDefaultCapacity = 48 * 1024 * 1024;

    explicit BodyBudget(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // Holds its bytes of the budget until it goes.
    class Share {
    public:
        Share(BodyBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}
        Share(Share&& o) noexcept : budget_(o.budget_), bytes_(o.bytes_) { o.budget_ = nullptr; }
        Share& operator=(Share&&) = delete;
        ~Share() {
            if (budget_)
                budget_->release(bytes_);
        }

    private:
        BodyBudget* budget_;
        std::size_t bytes_;
    };

    // A share of `bytes` (at most the capacity), or nothing when no room came before `deadline`.
    std::optional<Share> reserve(std::size_t bytes, Clock::time_point deadline);
    std::size_t inUse() const;

private:
    void release(std::size_t bytes);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::size_t used_ = 0;
    bool heldLarge_ = false; // a large body was held since the heap was last given back
};

} // namespace hubora
