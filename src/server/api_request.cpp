#include "server/api_request.h"

#include "core/text.h"

#include <chrono>
#include <vector>

namespace hubora {
ApiRequest::ApiRequest(net::Socket socket, std::string peeked, std::string head,
                       std::chrono::milliseconds bodyStall)
    : socket_(std::move(socket)), peeked_(std::move(peeked)), head_(std::move(head)),
      target_(parseRequestTarget(peeked_)), origin_(headerValue(peeked_, "origin:")),
      bodyStall_(bodyStall) {}

bool ApiRequest::isGet() const { return startsWith(target_.requestLine, "GET "); }
bool ApiRequest::isPost() const { return startsWith(target_.requestLine, "POST"); }
bool ApiRequest::isOptions() const { return startsWith(target_.requestLine, "OPTIONS"); }

std::optional<std::string> ApiRequest::param(std::string_view name) const {
    return queryParam(target_.query, name);
}

bool ApiRequest::isLoopbackPeer() {
    if (!loopback_)
        loopback_ = net::peerIsLoopback(socket_);
    return *loopback_;
}

Body ApiRequest::readBody() {
    const auto declared = headerValue(peeked_, "content-length:");
    const auto length = declared ? parseUnsigned(*declared) : std::nullopt;
    if (!length || *length == 0)
        return {};
    if (*length > kBodyCap)
        return {.refused = true, .text = {}};

    std::string bytes;
    if (const std::size_t end = head_.find("\r\n\r\n"); end != std::string::npos)
        bytes = head_.substr(end + 4);
    head_.clear();

    net::setTimeouts(socket_, bodyStall_, bodyStall_);
    std::vector<char> chunk(kBodyChunkSize);
    while (bytes.size() < *length) {
        const long n = net::receive(socket_, chunk.data(), chunk.size());
        if (n <= 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    if (bytes.size() > *length)
        bytes.resize(*length);
    return {.refused = false, .text = toValidUtf8(bytes)};
}

} // namespace hubora
