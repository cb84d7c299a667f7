#pragma once
// The one way other threads reach the main thread's event loop: a set-once slot holding the
// loop's sender. Requests may arrive before start-up has stored it; posting then does nothing.

#include <cstdint>
#include <functional>
#include <mutex>

namespace hubora {

enum TrayEvent : std::uint8_t { kHideIcon = 0, kShowIcon = 1, kEndAgent = 2 };

class TrayEventSender {
public:
    using Send = std::function<bool(std::uint8_t)>;

    // Only the first store counts.
    void store(Send send);
    // False when no sender is stored yet or the loop refused the event.
    bool post(std::uint8_t event);

private:
    std::mutex mutex_;
    Send send_;
};

} // namespace hubora
