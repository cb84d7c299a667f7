#pragma once
// Outbound HTTP(S): one blocking request at a time per call, with fresh client state for every
// request. The platform part (libcurl on POSIX, WinHTTP on Windows) moves bytes: URL, redirects,
// TLS with full verification, no proxy, connect and overall deadlines, and every connection
// checked against the client's ConnectPolicy. The shared part in http_client.cpp adds the
// default headers and decodes gzip bodies, so both platforms behave the same.

#include "platform/connect_policy.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct OutboundRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url; // absolute, http:// or https://
    std::vector<HttpHeader> headers;
    // Overall deadline, counted from the moment the request is sent, covering every body read.
    std::chrono::milliseconds timeout{std::chrono::seconds(8)};
    std::string body; // sent for POST only
    // Set for the configured outside services: their first hop is used as configured. Every
    // other address, and every redirect, is checked against the client's ConnectPolicy.
    bool trustFirstHop = false;
};

// A response body, read as it arrives.
class BodyStream {
public:
    virtual ~BodyStream() = default;
    // Up to `len` bytes: the count read, 0 at the end of the body, -1 on a read error or once
    // the request's deadline has passed.
    virtual long read(char* buf, std::size_t len) = 0;
};

struct UpstreamResult {
    enum class Kind { Success, StatusFailure, TransportFailure };
    Kind kind = Kind::TransportFailure;
    std::uint16_t status = 0;
    std::vector<HttpHeader> headers;  // of the final response
    std::unique_ptr<BodyStream> body; // present unless a transport failure
    std::string failure;              // one line, for transport failures; never holds the URL

    bool transportFailed() const { return kind == Kind::TransportFailure; }
    // First header of that name, compared ignoring ASCII case.
    std::optional<std::string_view> header(std::string_view name) const;
};

// Sent when a request sets no User-Agent of its own.
inline constexpr std::string_view kDefaultUserAgent = "HuboraAgent/0.1";
inline constexpr int kMaxRedirects = 5;
inline constexpr std::chrono::seconds kConnectTimeout{30};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends the request with the shared conventions applied. Never throws.
    UpstreamResult send(const OutboundRequest& request);

protected:
    // The platform's exchange: follows at most kMaxRedirects redirects, connects only where the
    // ConnectPolicy permits (a refusal is a transport failure saying kRefusedAddressFailure),
    // connects within min(kConnectTimeout, the time left) and honours `deadline` on every step,
    // including later reads of the returned body. The result's body is the raw, still encoded byte
    // stream; its kind only tells transport failures apart from responses.
    virtual UpstreamResult transfer(const OutboundRequest& request,
                                    std::chrono::steady_clock::time_point deadline) = 0;
};

// The platform's client; it keeps no state between requests, so one instance serves all threads.
// `policy` must outlive it.
std::unique_ptr<HttpClient> createSystemHttpClient(const ConnectPolicy& policy);

} // namespace hubora
