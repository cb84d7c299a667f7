#include "server/api_request.h"

#include "core/text.h"
#include "core/utf8_pieces.h"

#include <chrono>

namespace hubora {
namespace {

// The text with each ill-formed sequence replaced, in a buffer sized exactly for it.
PageBuffer repairedUtf8(std::string_view bytes) {
    std::size_t size = 0;
    forEachValidUtf8Piece(bytes, [&](std::string_view piece) { size += piece.size(); });
    PageBuffer out(size);
    forEachValidUtf8Piece(bytes, [&](std::string_view piece) { out.append(piece); });
    return out;
}

} // namespace

ApiRequest::ApiRequest(const net::Connection& connection, RequestHead head, std::string bodyStart,
                       std::chrono::milliseconds bodyTimeout, BodyBudget* budget)
    : connection_(&connection), head_(std::move(head)), bodyStart_(std::move(bodyStart)),
      bodyTimeout_(bodyTimeout), budget_(budget) {}

bool ApiRequest::isGet() const {
    return head_.requestLine.starts_with("GET ");
}
bool ApiRequest::isPost() const {
    return head_.requestLine.starts_with("POST");
}
bool ApiRequest::isOptions() const {
    return head_.requestLine.starts_with("OPTIONS");
}

std::optional<std::string> ApiRequest::param(std::string_view name) const {
    return queryParam(head_.query, name);
}

bool ApiRequest::isLoopbackPeer() const {
    return connection_->ends && net::peerIsLoopback(*connection_->ends);
}

Body ApiRequest::readBody() {
    Body body = readBinaryBody();
    if (!isValidUtf8(body.bytes.view()))
        body.bytes = repairedUtf8(body.bytes.view());
    return body;
}

Body ApiRequest::readBinaryBody() {
    const auto declared = head_.field("content-length");
    const auto length = declared ? parseUnsigned(*declared) : std::nullopt;
    if (!length || *length == 0)
        return {};
    if (*length > kBodyCap)
        return {.refused = true};
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + bodyTimeout_;
    Body body;
    if (budget_) {
        auto share = budget_->reserve(*length, deadline);
        if (!share)
            return {.refused = true};
        body.share.emplace(std::move(*share));
    }

    // Sized once for the announced length: pages only become memory as bytes land in them, so a
    // client that announces a large body and sends little costs little.
    PageBuffer bytes(*length);
    bytes.append(std::string_view(bodyStart_).substr(0, *length));
    bodyStart_.clear();
    while (bytes.room() > 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            break;
        net::setTimeouts(connection_->socket, left, bodyTimeout_);
        const long n = net::receive(connection_->socket, bytes.end(), bytes.room());
        if (n <= 0)
            break;
        bytes.grew(static_cast<std::size_t>(n));
    }
    // A body that stopped short, however it stopped, is not the body that was announced.
    if (bytes.room() > 0)
        return {.refused = true};
    body.bytes = std::move(bytes);
    return body;
}

} // namespace hubora
