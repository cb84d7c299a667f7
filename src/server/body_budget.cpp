#include "server/body_budget.h"

#include "platform/free_memory.h"

#include <algorithm>

namespace hubora {
namespace {

// Bodies of this size come and go without giving the heap back: only a burst of large ones
// leaves enough behind to matter.
constexpr std::size_t kLargeBody = 1024 * 1024;

} // namespace

std::optional<BodyBudget::Share> BodyBudget::reserve(std::size_t bytes,
                                                     Clock::time_point deadline) {
    bytes = std::min(bytes, capacity_);
    std::unique_lock lock(mutex_);
    if (!room_.wait_until(lock, deadline, [&] { return used_ + bytes <= capacity_; }))
        return std::nullopt;
    used_ += bytes;
    heldLarge_ = heldLarge_ || bytes >= kLargeBody;
    return Share(*this, bytes);
}

std::size_t BodyBudget::inUse() const {
    std::lock_guard lock(mutex_);
    return used_;
}

void BodyBudget::release(std::size_t bytes) {
    bool giveBack = false;
    {
        std::lock_guard lock(mutex_);
        used_ -= bytes;
        if (used_ == 0 && heldLarge_) {
            heldLarge_ = false;
            giveBack = true;
        }
    }
    room_.notify_all();
    if (giveBack)
        releaseFreeMemory();
}

} // namespace hubora
