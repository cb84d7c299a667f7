#pragma once
// One update at a time: two would download into the same file and start two scripts that
// swap the same executable.

#include <atomic>
#include <optional>
#include <utility>

namespace hubora {

class UpdateGate {
public:
    // Held by the update under way; dropping it lets the next one in.
    class Pass {
    public:
        explicit Pass(std::atomic<bool>& busy) : busy_(&busy) {}
        Pass(Pass&& other) noexcept : busy_(std::exchange(other.busy_, nullptr)) {}
        Pass& operator=(Pass&& other) noexcept {
            if (this != &other) {
                release();
                busy_ = std::exchange(other.busy_, nullptr);
            }
            return *this;
        }
        ~Pass() { release(); }
        // The update went ahead and the process ends soon: no other may start meanwhile.
        void keep() { busy_ = nullptr; }

    private:
        void release() {
            if (busy_)
                busy_->store(false);
        }

        std::atomic<bool>* busy_;
    };

    // A pass, or nothing while another update holds one.
    std::optional<Pass> tryEnter() {
        bool idle = false;
        if (!busy_.compare_exchange_strong(idle, true))
            return std::nullopt;
        return std::optional<Pass>(std::in_place, busy_);
    }

private:
    std::atomic<bool> busy_{false};
};

} // namespace hubora
