#include "server/api_request.h"

#include "core/text.h"

#include <algorithm>
#include <chrono>

namespace hubora {
ApiRequest::ApiRequest(net::Socket socket, RequestHead head, std::string bodyStart,
                       std::chrono::milliseconds bodyTimeout, BodyBudget* budget)
    : socket_(std::move(socket)), head_(std::move(head)), bodyStart_(std::move(bodyStart)),
      bodyTimeout_(bodyTimeout), budget_(budget) {}

bool ApiRequest::isGet() const {
    return startsWith(head_.requestLine, "GET ");
}
bool ApiRequest::isPost() const {
    return startsWith(head_.requestLine, "POST");
}
bool ApiRequest::isOptions() const {
    return startsWith(head_.requestLine, "OPTIONS");
}

std::optional<std::string> ApiRequest::param(std::string_view name) const {
    return queryParam(head_.query, name);
}

bool ApiRequest::isLoopbackPeer() {
    if (!loopback_)
        loopback_ = net::peerIsLoopback(socket_);
    return *loopback_;
}

Body ApiRequest::readBody() {
    const auto declared = head_.field("content-length");
    const auto length = declared ? parseUnsigned(*declared) : std::nullopt;
    if (!length || *length == 0)
        return {};
    if (*length > kBodyCap)
        return {.refused = true, .text = {}};
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + bodyTimeout_;
    Body body;
    if (budget_) {
        auto share = budget_->reserve(*length, deadline);
        if (!share)
            return {.refused = true, .text = {}};
        body.share.emplace(std::move(*share));
    }

    std::string bytes = std::move(bodyStart_);
    std::size_t have = std::min<std::size_t>(bytes.size(), *length);
    // Grown as bytes arrive, so a client that only announces a large body costs little.
    while (have < *length) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            break;
        if (have == bytes.size())
            bytes.resize(std::min<std::size_t>(*length, std::max(2 * have, kBodyChunkSize)));
        net::setTimeouts(socket_, left, bodyTimeout_);
        const long n = net::receive(socket_, bytes.data() + have, bytes.size() - have);
        if (n <= 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    body.text = isValidUtf8(bytes) ? std::move(bytes) : toValidUtf8(bytes);
    return body;
}

} // namespace hubora
