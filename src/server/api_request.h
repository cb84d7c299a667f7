#pragma once
// One parsed request, owned by the connection that serves it. Handlers borrow it, read their
// query parameters and write exactly one answer on its socket.

#include "platform/net.h"
#include "server/request_head.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct Body {
    bool refused = false; // the declared length is over the cap; nothing was read
    std::string text;     // valid UTF-8, possibly empty
};

inline constexpr std::size_t kPeekSize = 2048;
inline constexpr std::size_t kHeadReadSize = 16384;
inline constexpr std::size_t kBodyChunkSize = 8192;
inline constexpr std::size_t kBodyCap = 16 * 1024 * 1024;

class ApiRequest {
public:
    // `peeked` is the connection's first bytes as valid UTF-8; `head` the raw head read.
    // A body that stops arriving for `bodyStall` ends the read.
    ApiRequest(net::Socket socket, std::string peeked, std::string head,
               std::chrono::milliseconds bodyStall = std::chrono::seconds(30));

    net::Socket& socket() { return socket_; }
    const std::string& peeked() const { return peeked_; }
    const std::string& requestLine() const { return target_.requestLine; }
    const std::string& path() const { return target_.path; }
    const std::string& query() const { return target_.query; }
    const std::optional<std::string>& origin() const { return origin_; }
    // What Access-Control-Allow-Origin carries: the origin as sent, or "*".
    std::string_view echoOrigin() const { return origin_ ? std::string_view(*origin_) : "*"; }

    bool isGet() const;
    bool isPost() const;
    bool isOptions() const;

    std::optional<std::string> param(std::string_view name) const;
    // Evaluated once per request.
    bool isLoopbackPeer();
    // Reads the body announced by Content-Length, at most once per request.
    Body readBody();

private:
    net::Socket socket_;
    std::string peeked_;
    std::string head_;
    RequestTarget target_;
    std::optional<std::string> origin_;
    std::optional<bool> loopback_;
    std::chrono::milliseconds bodyStall_;
};

} // namespace hubora
