#pragma once
// The one way other threads reach the main thread's event loop: a set-once slot holding the
// loop's sender. Requests may arrive before start-up has stored it; posting then does nothing.
// Balloons for the user travel the same way, their texts queued here.

#include "shell/tray_menu.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace hubora {

enum TrayEvent : std::uint8_t { kHideIcon = 0, kShowIcon = 1, kEndAgent = 2, kNotice = 3 };

// A balloon from another thread, and what a click on it does.
struct TrayNotice {
    std::string title;
    std::string text;
    TrayAction onClick = TrayAction::None;
};

class TrayEventSender {
public:
    using Send = std::function<bool(std::uint8_t)>;

    // Only the first store counts.
    void store(Send send);
    // False when no sender is stored yet or the loop refused the event.
    bool post(std::uint8_t event);
    // Queues the balloon and wakes the loop; false (and nothing queued) without a loop.
    bool tell(TrayNotice notice);
    // The loop's side: the balloons queued so far, oldest first.
    std::vector<TrayNotice> takeNotices();

private:
    std::mutex mutex_;
    Send send_;
    std::deque<TrayNotice> notices_;
};

} // namespace hubora
