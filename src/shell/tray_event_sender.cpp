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

} // namespace hubora
