#pragma once
// The main thread's event loop. Any thread may post a one-byte user event; the loop hands each
// to its handler on the main thread. The handler ends the loop with an exit code.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace hubora {

class EventLoop {
public:
    // Called on the loop's thread; return an exit code to end the loop, or nothing to wait on.
    using Handler = std::function<std::optional<int>(std::uint8_t userEvent)>;

    virtual ~EventLoop() = default;
    // Thread-safe; false when the loop cannot take the event.
    virtual bool post(std::uint8_t userEvent) = 0;
    // Runs on the creating thread until the handler asks to end; returns the exit code.
    virtual int run(const Handler& handler) = 0;
};

// Created on the main thread; nullptr when the window system refuses.
std::unique_ptr<EventLoop> createEventLoop();

} // namespace hubora
