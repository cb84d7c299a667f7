#include "platform/event_loop.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace hubora {
namespace {

// Without a window system the loop is a queue the main thread sleeps on.
class QueueEventLoop final : public EventLoop {
public:
    bool post(std::uint8_t userEvent) override {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(userEvent);
        }
        wake_.notify_one();
        return true;
    }

    int run(const Handler& handler) override {
        for (;;) {
            std::uint8_t event;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !events_.empty(); });
                event = events_.front();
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

std::unique_ptr<EventLoop> createEventLoop() { return std::make_unique<QueueEventLoop>(); }

} // namespace hubora
