#include "shell/tray_event_sender.h"

namespace hubora {

void TrayEventSender::store(Send send) {
    std::lock_guard lock(mutex_);
    if (!send_)
        send_ = std::move(send);
}

bool TrayEventSender::post(std::uint8_t event) {
    std::lock_guard lock(mutex_);
    return send_ && send_(event);
}

bool TrayEventSender::tell(TrayNotice notice) {
    std::lock_guard lock(mutex_);
    if (!send_)
        return false;
    notices_.push_back(std::move(notice));
    if (send_(kNotice))
        return true;
    notices_.pop_back();
    return false;
}

std::vector<TrayNotice> TrayEventSender::takeNotices() {
    std::lock_guard lock(mutex_);
    std::vector<TrayNotice> taken(std::make_move_iterator(notices_.begin()),
                                  std::make_move_iterator(notices_.end()));
    notices_.clear();
    return taken;
}

} // namespace hubora
