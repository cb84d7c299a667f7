#include "platform/tray_host.h"

#include "platform/posix/status_notifier.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <deque>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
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

void drain(int fd) {
    char bytes[64];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
}

// The main thread sleeps in poll on three things: events posted from other threads, the end
// signals, and the session bus that carries the icon (a StatusNotifierItem). Without a session
// bus the loop runs the same way, and the icon and its menu exist only as far as the controller
// is concerned.
class PosixTrayHost final : public TrayHost {
public:
    explicit PosixTrayHost(std::vector<TrayPicture> pictures) : pictures_(std::move(pictures)) {}

    ~PosixTrayHost() override {
        for (const int fd : {wake_, signals_})
            if (fd >= 0)
                ::close(fd);
    }

    bool open() {
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        return wake_ >= 0;
    }

    bool post(std::uint8_t userEvent) override {
        push({.kind = TrayLoopEvent::Kind::User, .userEvent = userEvent});
        return true;
    }

    TrayError createIcon(const std::string& tooltip, const std::vector<MenuItem>& menu,
                         bool hidden) override {
        icon_ = StatusNotifier::connect(
            systemBus(), [this](const TrayLoopEvent& event) { push(event); }, std::move(pictures_));
        if (icon_)
            icon_->show(tooltip, menu, hidden);
        return TrayError::None;
    }
    void setIconHidden(bool hidden) override {
        if (icon_)
            icon_->setHidden(hidden);
    }
    void setMenu(const std::vector<MenuItem>& menu) override {
        if (icon_)
            icon_->setMenu(menu);
    }
    void setChecked(std::size_t id, bool checked) override {
        if (icon_)
            icon_->setChecked(id, checked);
    }
    void setTooltip(const std::string& tooltip) override {
        if (icon_)
            icon_->setTooltip(tooltip);
    }
    void notify(const std::string& title, const std::string& text) override {
        if (icon_)
            icon_->notify(title, text);
    }
    // Called on the loop's thread only, as the loop's deadline is read there.
    void startTicks(std::chrono::seconds interval) override {
        tickInterval_ = interval;
        nextTick_ = std::chrono::steady_clock::now() + interval;
    }
    void stopTicks() override { tickInterval_.reset(); }

    int run(const Handler& handler) override {
        for (;;) {
            while (std::optional<TrayLoopEvent> event = take())
                if (auto code = handler(*event))
                    return *code;
            if (tickDue()) {
                nextTick_ += *tickInterval_;
                if (auto code = handler({.kind = TrayLoopEvent::Kind::Tick}))
                    return *code;
                continue;
            }
            wait();
        }
    }

    // The session's end on POSIX is SIGTERM (the service manager, a shutdown) or SIGHUP (the
    // terminal went away): both reach the loop as SessionEnd, so the agent ends as it does on
    // Windows. Where no pipe can be had the signals keep their default action.
    void listenForEndSignals() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        signals_ = fds[0];
        endSignalPipe = fds[1];
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
    }

private:
    bool tickDue() const { return tickInterval_ && std::chrono::steady_clock::now() >= nextTick_; }

    int timeoutMs() const {
        int timeout = icon_ ? icon_->timeoutMs() : -1;
        if (tickInterval_) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                nextTick_ - std::chrono::steady_clock::now());
            const int tick = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
            timeout = timeout < 0 ? tick : std::min(timeout, tick);
        }
        return timeout;
    }

    void wait() {
        std::array<pollfd, 3> fds = {
            {{wake_, POLLIN, 0}, {signals_, POLLIN, 0}, {icon_ ? icon_->fd() : -1, 0, 0}}};
        if (icon_)
            fds[2].events = icon_->events();
        if (::poll(fds.data(), fds.size(), timeoutMs()) < 0)
            return;
        if (fds[0].revents)
            drain(wake_);
        if (fds[1].revents) {
            drain(signals_);
            push({.kind = TrayLoopEvent::Kind::SessionEnd});
        }
        if (icon_)
            icon_->process();
    }

    std::optional<TrayLoopEvent> take() {
        std::lock_guard lock(mutex_);
        if (events_.empty())
            return std::nullopt;
        TrayLoopEvent event = events_.front();
        events_.pop_front();
        return event;
    }

    void push(const TrayLoopEvent& event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(event);
        }
        const std::uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }

    std::vector<TrayPicture> pictures_;
    std::unique_ptr<StatusNotifier> icon_;
    int wake_ = -1;
    int signals_ = -1;
    std::mutex mutex_;
    std::deque<TrayLoopEvent> events_;
    std::optional<std::chrono::seconds> tickInterval_;
    std::chrono::steady_clock::time_point nextTick_;
};

} // namespace

std::unique_ptr<TrayHost> createSystemTrayHost(TrayRetry, std::vector<TrayPicture> pictures) {
    auto host = std::make_unique<PosixTrayHost>(std::move(pictures));
    if (!host->open())
        return nullptr;
    host->listenForEndSignals();
    return host;
}

} // namespace hubora
