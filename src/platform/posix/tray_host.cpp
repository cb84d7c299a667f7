#include "platform/tray_host.h"

#include "core/thread_start.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace hubora {
namespace {

// The write end of the pipe that carries SIGTERM and SIGHUP out of signal context.
int endSignalPipe = -1;

void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already carries the news.
    (void)!::write(endSignalPipe, &byte, 1);
    errno = saved;
}

// Without a notification area the loop is a queue the main thread sleeps on, and the icon and
// its menu exist only as far as the controller is concerned.
class QueueTrayHost final : public TrayHost {
public:
    bool post(std::uint8_t userEvent) override {
        push({.kind = TrayLoopEvent::Kind::User, .userEvent = userEvent});
        return true;
    }

    TrayError createIcon(const std::string&, const std::vector<MenuItem>&, bool) override {
        return TrayError::None;
    }
    void setIconHidden(bool) override {}
    void setMenu(const std::vector<MenuItem>&) override {}
    void setChecked(std::size_t, bool) override {}
    void setTooltip(const std::string&) override {}
    void notify(const std::string&, const std::string&) override {}
    // Called on the loop's thread only, as the loop's deadline is read there.
    void startTicks(std::chrono::seconds interval) override {
        tickInterval_ = interval;
        nextTick_ = std::chrono::steady_clock::now() + interval;
    }
    void stopTicks() override { tickInterval_.reset(); }

    int run(const Handler& handler) override {
        for (;;) {
            if (auto code = handler(next()))
                return *code;
        }
    }

    // The session's end on POSIX is SIGTERM (the service manager, a shutdown) or SIGHUP (the
    // terminal went away): both reach the loop as SessionEnd, so the agent ends as it does on
    // Windows. Where no pipe or thread can be had the signals keep their default action.
    void listenForEndSignals() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const int readEnd = fds[0];
        const bool started = tryStartThread([this, readEnd] {
            char byte;
            while (::read(readEnd, &byte, 1) < 0 && errno == EINTR) {
            }
            push({.kind = TrayLoopEvent::Kind::SessionEnd});
        });
        if (!started) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        endSignalPipe = fds[1];
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
    }

private:
    TrayLoopEvent next() {
        std::unique_lock lock(mutex_);
        const auto ready = [&] { return !events_.empty(); };
        if (!tickInterval_)
            wake_.wait(lock, ready);
        else if (!wake_.wait_until(lock, nextTick_, ready)) {
            nextTick_ += *tickInterval_;
            return {.kind = TrayLoopEvent::Kind::Tick};
        }
        TrayLoopEvent event = events_.front();
        events_.pop_front();
        return event;
    }

    void push(const TrayLoopEvent& event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(event);
        }
        wake_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TrayLoopEvent> events_;
    std::optional<std::chrono::seconds> tickInterval_;
    std::chrono::steady_clock::time_point nextTick_;
};

} // namespace

std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry) {
    auto host = std::make_unique<QueueTrayHost>();
    host->listenForEndSignals();
    return host;
}

} // namespace hubora
