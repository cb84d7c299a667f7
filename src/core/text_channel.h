#pragma once
// A first-in-first-out queue of texts with one sending and one receiving end. Sending never
// blocks and fails once the receiver is gone or `limit` texts wait untaken (a receiver that far
// behind is stuck); receiving blocks until a text arrives or the sender is gone.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace hubora {

namespace detail {
struct ChannelState {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::string> texts;
    bool senderGone = false;
    bool receiverGone = false;
    std::size_t limit = std::numeric_limits<std::size_t>::max();
};
} // namespace detail

class TextSender {
public:
    explicit TextSender(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
    TextSender(TextSender&&) noexcept = default;
    TextSender& operator=(TextSender&&) noexcept = default;
    ~TextSender();
    bool send(std::string text);

private:
    std::shared_ptr<detail::ChannelState> state_;
};

class TextReceiver {
public:
    explicit TextReceiver(std::shared_ptr<detail::ChannelState> s) : state_(std::move(s)) {}
    TextReceiver(TextReceiver&&) noexcept = default;
    TextReceiver& operator=(TextReceiver&&) noexcept = default;
    ~TextReceiver();
    // The next text, or nothing once the queue is empty and the sender is gone.
    std::optional<std::string> receive();

private:
    std::shared_ptr<detail::ChannelState> state_;
};

std::pair<TextSender, TextReceiver>
makeTextChannel(std::size_t limit = std::numeric_limits<std::size_t>::max());

} // namespace hubora
