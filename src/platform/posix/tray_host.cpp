#include "platform/tray_host.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace hubora {
namespace {

// Without a notification area the loop is a queue the main thread sleeps on, and the icon and
// its menu exist only as far as the controller is concerned.
class QueueTrayHost final : public TrayHost {
public:
    bool post(std::uint8_t userEvent) override {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(userEvent);
        }
        wake_.notify_one();
        return true;
    }

    TrayError createIcon(const TrayImage&, const std::string&, const std::vector<MenuItem>&,
                         bool) override {
        return TrayError::None;
    }
    void setIconHidden(bool) override {}
    void setChecked(std::size_t, bool) override {}
    void notify(const std::string&, const std::string&) override {}

    int run(const Handler& handler) override {
        for (;;) {
            TrayLoopEvent event;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !events_.empty(); });
                event.userEvent = events_.front();
                events_.pop_front();
            }
            if (auto code = handler(event))
                return *code;
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::uint8_t> events_;
};

} // namespace

std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry) {
    return std::make_unique<QueueTrayHost>();
}

} // namespace hubora
