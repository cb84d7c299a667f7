#include "core/text_channel.h"

namespace hubora {

TextSender::~TextSender() {
    if (!state_)
        return;
    {
        std::lock_guard lock(state_->mutex);
        state_->senderGone = true;
    }
    state_->ready.notify_all();
}

bool TextSender::send(std::string text) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->receiverGone || state_->texts.size() >= state_->limit)
            return false;
        state_->texts.push_back(std::move(text));
    }
    state_->ready.notify_one();
    return true;
}

TextReceiver::~TextReceiver() {
    if (!state_)
        return;
    std::lock_guard lock(state_->mutex);
    state_->receiverGone = true;
    state_->texts.clear();
}

std::optional<std::string> TextReceiver::receive() {
    std::unique_lock lock(state_->mutex);
    state_->ready.wait(lock, [&] { return !state_->texts.empty() || state_->senderGone; });
    if (state_->texts.empty())
        return std::nullopt;
    std::string text = std::move(state_->texts.front());
    state_->texts.pop_front();
    return text;
}

std::pair<TextSender, TextReceiver> makeTextChannel(std::size_t limit) {
    auto state = std::make_shared<detail::ChannelState>();
    state->limit = limit;
    return {TextSender(state), TextReceiver(state)};
}

} // namespace hubora
