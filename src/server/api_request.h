#pragma once
// One parsed request, owned by the connection that serves it. Handlers borrow it, read their
// query parameters and body, and return their answer; the connection writes it.

#include "platform/net.h"
#include "platform/page_buffer.h"
#include "server/body_budget.h"
#include "server/request_head.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct Body {
    // Over the cap or no room in the budget in time (nothing was read), or it stopped short of
    // its length (what came is dropped).
    bool refused = false;
    PageBuffer bytes = {}; // possibly empty; valid UTF-8 unless read as binary
    // The body's bytes in the budget, held for as long as the text is.
    std::optional<BodyBudget::Share> share = {};

    std::string_view text() const { return bytes.view(); }
};

inline constexpr std::size_t kBodyChunkSize = 8192;
inline constexpr std::size_t kBodyCap = 16 * 1024 * 1024;

class ApiRequest {
public:
    // `bodyStart` holds the bytes that arrived after the head's empty line; the rest of the body
    // is read from `connection`, which must outlive the request. The whole body must arrive
    // within `bodyTimeout`; its bytes are held against `budget` when one is given.
    ApiRequest(const net::Connection& connection, RequestHead head, std::string bodyStart,
               std::chrono::milliseconds bodyTimeout = std::chrono::seconds(30),
               BodyBudget* budget = nullptr);
    // A connection that ends with the statement would leave the request reading a closed one.
    ApiRequest(net::Connection&& connection, RequestHead head, std::string bodyStart,
               std::chrono::milliseconds bodyTimeout = std::chrono::seconds(30),
               BodyBudget* budget = nullptr) = delete;

    const RequestHead& head() const { return head_; }
    const std::string& requestLine() const { return head_.requestLine; }
    const std::string& path() const { return head_.path; }
    const std::string& query() const { return head_.query; }
    std::optional<std::string_view> origin() const { return head_.field("origin"); }
    // What Access-Control-Allow-Origin carries: the origin as sent, or "*". Only ever asked of
    // a request the origin policy let through.
    std::string_view echoOrigin() const { return origin().value_or("*"); }

    bool isGet() const;
    bool isPost() const;
    bool isOptions() const;

    std::optional<std::string> param(std::string_view name) const;
    // From the ends the connection came with; a connection without them is no loopback peer.
    bool isLoopbackPeer() const;
    // Reads the body announced by Content-Length, at most once per request. Refused when the
    // length is over the cap, when the budget has no room for it before the body's time is up,
    // or when the client stops sending or runs out of time before the whole length came. Text
    // that is not valid UTF-8 is repaired.
    Body readBody();
    // The same, with the bytes exactly as sent (pictures and other binary data).
    Body readBinaryBody();

private:
    const net::Connection* connection_;
    RequestHead head_;
    std::string bodyStart_;
    std::chrono::milliseconds bodyTimeout_;
    BodyBudget* budget_;
};

} // namespace hubora
