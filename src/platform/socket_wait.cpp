// Waiting for sockets to become readable, written once over each platform's poll call.
#include "native_socket.h"

#include <algorithm>
#include <limits>

namespace hubora::net {

std::vector<std::size_t> readableAmong(std::span<const Socket* const> sockets,
                                       std::chrono::milliseconds timeout) {
    std::vector<native::PollEntry> entries(sockets.size());
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        entries[i].fd = native::handle(*sockets[i]);
        entries[i].events = POLLIN;
    }
    const auto ms = std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0,
                                                               std::numeric_limits<int>::max());
    std::vector<std::size_t> ready;
    // An interrupted or failed wait reports nothing; the caller simply waits again.
    if (native::pollSockets(entries.data(), entries.size(), static_cast<int>(ms)) <= 0)
        return ready;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].revents != 0)
            ready.push_back(i);
    return ready;
}

bool waitReadable(const Socket& s, std::chrono::milliseconds timeout) {
    const Socket* const one[] = {&s};
    return !readableAmong(one, timeout).empty();
}

} // namespace hubora::net
