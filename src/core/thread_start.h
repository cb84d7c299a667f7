#pragma once
// Starting threads without betting the process on it. std::thread throws std::system_error
// when the system has no thread to give (a process or memory limit); the work is then refused or
// retried by the caller, and the agent keeps running.

#include <chrono>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace hubora {

namespace thread_start {
// True when a thread start must fail as the system's would; tests arrange that through
// failNextStarts. Every start below asks first.
bool failureInjected();
} // namespace thread_start

// Makes the next `count` thread starts of the whole process fail; for tests only.
void failNextThreadStarts(unsigned count);

// A joinable thread running `work`, or nothing when none could be created.
template <typename F> std::optional<std::thread> tryCreateThread(F&& work) {
    try {
        if (thread_start::failureInjected())
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::forward<F>(work));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

// Runs `work` on a detached thread; false when none could be created (the work never runs).
template <typename F> [[nodiscard]] bool tryStartThread(F&& work) {
    auto thread = tryCreateThread(std::forward<F>(work));
    if (thread)
        thread->detach();
    return thread.has_value();
}

// How often, and how far apart, the agent's long-lived threads are tried at start-up.
inline constexpr int kLongLivedStartAttempts = 5;
inline constexpr std::chrono::milliseconds kLongLivedStartPause{200};

// For threads the agent cannot do without: tries `attempts` times, `pause` apart. `work` is
// copied for each attempt, so it must be copyable.
template <typename F>
[[nodiscard]] bool startThreadRetrying(const F& work, int attempts,
                                       std::chrono::milliseconds pause) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(pause);
        if (tryStartThread(work))
            return true;
    }
    return false;
}

} // namespace hubora
