// WinHTTP in synchronous mode. Its time-outs are per call, so every blocking call gets the time
// left before the overall deadline; gzip is asked for and decoded by the shared layer above.
#include "platform/http_client.h"

#include "core/text.h"
#include "platform/win32/wide.h"

// Winsock's headers must come before windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <shlwapi.h>
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <memory>

namespace hubora {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct HandleCloser {
    void operator()(HINTERNET h) const { WinHttpCloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

constexpr std::string_view kTimedOut = "Timeout was reached";

struct ErrorText {
    DWORD code;
    std::string_view text;
};

constexpr ErrorText kErrorTexts[] = {
    {ERROR_WINHTTP_TIMEOUT, kTimedOut},
    {WSAETIMEDOUT, kTimedOut},
    {ERROR_WINHTTP_NAME_NOT_RESOLVED, "Couldn't resolve host name"},
    {ERROR_WINHTTP_CANNOT_CONNECT, "Couldn't connect to server"},
    {ERROR_WINHTTP_CONNECTION_ERROR, "Connection was reset"},
    {ERROR_WINHTTP_REDIRECT_FAILED, "Number of redirects hit maximum amount"},
    {ERROR_WINHTTP_SECURE_FAILURE, "SSL peer certificate was not OK"},
    {ERROR_WINHTTP_SECURE_CHANNEL_ERROR, "SSL connect error"},
    {ERROR_WINHTTP_INVALID_SERVER_RESPONSE, "Malformed response"},
    {ERROR_WINHTTP_INVALID_URL, "URL using bad/illegal format or missing URL"},
    {ERROR_WINHTTP_UNRECOGNIZED_SCHEME, "Unsupported protocol"},
};

std::string errorText(DWORD code) {
    const auto* hit = std::find_if(std::begin(kErrorTexts), std::end(kErrorTexts),
                                   [&](const ErrorText& e) { return e.code == code; });
    if (hit != std::end(kErrorTexts))
        return std::string(hit->text);
    return "WinHTTP error " + std::to_string(code);
}

DWORD msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<DWORD>(std::min<long long>(left, 0x7FFFFFFF)) : 0;
}

// Gives the next blocking call on `request` the time left; false once the deadline has passed.
bool armTimeouts(HINTERNET request, Clock::time_point deadline) {
    DWORD left = msLeft(deadline);
    if (left == 0)
        return false;
    const DWORD connect = std::min(left, static_cast<DWORD>(milliseconds(kConnectTimeout).count()));
    WinHttpSetTimeouts(request, static_cast<int>(left), static_cast<int>(connect),
                       static_cast<int>(left), static_cast<int>(left));
    // The receive time-out above does not bound the wait for the head everywhere.
    WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &left, sizeof left);
    return true;
}

class WinHttpBody final : public BodyStream {
public:
    WinHttpBody(Handle session, Handle connection, Handle request, Clock::time_point deadline,
                std::optional<std::uint64_t> declaredLength)
        : session_(std::move(session)), connection_(std::move(connection)),
          request_(std::move(request)), deadline_(deadline), declaredLength_(declaredLength) {}

    long read(char* buf, std::size_t len) override {
        if (ended_ || len == 0)
            return 0;
        if (failed_ || !armTimeouts(request_.get(), deadline_))
            return fail();
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request_.get(), &available))
            return fail();
        if (available == 0)
            return end();
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>({len, available, 0x10000000}));
        DWORD got = 0;
        if (!WinHttpReadData(request_.get(), buf, want, &got))
            return fail();
        if (got == 0)
            return end();
        received_ += got;
        return static_cast<long>(got);
    }

private:
    // A connection closed before the announced length is a cut body, not its end; WinHTTP
    // does not always say so itself.
    long end() {
        if (declaredLength_ && received_ < *declaredLength_)
            return fail();
        ended_ = true;
        return 0;
    }

    long fail() {
        failed_ = true;
        return -1;
    }

    Handle session_, connection_, request_;
    Clock::time_point deadline_;
    std::optional<std::uint64_t> declaredLength_;
    std::uint64_t received_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

struct CrackedUrl {
    bool secure;
    INTERNET_PORT port;
    std::wstring host;
    std::wstring pathAndQuery;
};

// Wine's WinHttpCrackUrl cuts an IPv6 literal at its first colon ("[" for "[::1]"); the host
// and port are read from the authority again then.
void mendBracketedHost(const std::wstring& url, CrackedUrl& out) {
    if (out.host.front() != L'[' || out.host.back() == L']')
        return;
    const std::size_t open = url.find(L"://") + 3;
    const std::size_t close = url.find(L']', open);
    if (url.compare(open, 1, L"[") != 0 || close == std::wstring::npos)
        return;
    out.host = url.substr(open, close - open + 1);
    out.port = out.secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
    if (url.compare(close + 1, 1, L":") == 0) {
        const std::size_t end = url.find_first_not_of(L"0123456789", close + 2);
        const auto port = parseUnsigned(fromWide(url.substr(close + 2, end - (close + 2))));
        out.port = port && *port <= 65535 ? static_cast<INTERNET_PORT>(*port) : 0;
    }
}

std::optional<CrackedUrl> crackUrl(const std::wstring& url) {
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts))
        return std::nullopt;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return std::nullopt;
    CrackedUrl out{parts.nScheme == INTERNET_SCHEME_HTTPS, parts.nPort,
                   std::wstring(parts.lpszHostName, parts.dwHostNameLength),
                   std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                       std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength)};
    if (out.host.empty())
        return std::nullopt;
    mendBracketedHost(url, out);
    if (out.pathAndQuery.empty())
        out.pathAndQuery = L"/";
    return out;
}

std::vector<HttpHeader> responseHeaders(HINTERNET request) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                        nullptr, &size, WINHTTP_NO_HEADER_INDEX);
    std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                             raw.data(), &size, WINHTTP_NO_HEADER_INDEX))
        return {};
    raw.resize(size / sizeof(wchar_t));
    const std::string text = fromWide(raw);
    std::vector<HttpHeader> headers;
    std::string_view rest(text);
    bool statusLine = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (!statusLine && colon != std::string_view::npos)
            headers.push_back({std::string(trim(line.substr(0, colon))),
                               std::string(trim(line.substr(colon + 1)))});
        statusLine = false;
    }
    return headers;
}

bool addHeaders(HINTERNET request, const std::vector<HttpHeader>& headers) {
    for (const auto& h : headers) {
        const std::wstring line = toWide(h.name + ": " + h.value);
        if (!WinHttpAddRequestHeaders(request, line.c_str(), static_cast<DWORD>(line.size()),
                                      WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE))
            return false;
    }
    return true;
}

// The host of a URL as the resolver takes it: an IPv6 literal loses its brackets.
std::wstring bareHost(const std::wstring& host) {
    if (host.size() >= 2 && host.front() == L'[' && host.back() == L']')
        return host.substr(1, host.size() - 2);
    return host;
}

struct ResolvedAddress {
    SocketEndpoint endpoint;
    std::wstring text; // numeric, as WinHttpConnect takes it
};

std::vector<ResolvedAddress> resolve(const std::wstring& host, INTERNET_PORT port) {
    const std::wstring bare = bareHost(host);
    // An address literal needs no look-up (and some resolvers refuse IPv6 ones without a route).
    if (const auto literal = parseIpAddress(fromWide(bare)))
        return {{{*literal, port}, bare}};
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW* found = nullptr;
    const std::wstring service = std::to_wstring(port);
    if (GetAddrInfoW(bare.c_str(), service.c_str(), &hints, &found) != 0)
        return {};
    std::vector<ResolvedAddress> addresses;
    for (const ADDRINFOW* a = found; a; a = a->ai_next) {
        const auto endpoint = endpointOf(a->ai_addr);
        wchar_t text[INET6_ADDRSTRLEN] = {};
        if (endpoint && GetNameInfoW(a->ai_addr, static_cast<socklen_t>(a->ai_addrlen), text,
                                     INET6_ADDRSTRLEN, nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.push_back({*endpoint, text});
    }
    FreeAddrInfoW(found);
    return addresses;
}

// Where one hop connects, once its addresses have passed the policy.
struct HopTarget {
    std::wstring server;     // for WinHttpConnect
    std::wstring hostHeader; // set when the server is an address instead of the URL's host
};

struct HopCheck {
    std::optional<HopTarget> target;
    std::string failure;
};

// Every address the host resolves to must pass: WinHTTP picks among them on its own. Plain HTTP
// then connects to the checked address itself, so no second look-up can lead elsewhere; HTTPS
// keeps the name, which its certificate is checked against.
HopCheck checkHop(const ConnectPolicy& policy, const CrackedUrl& url, bool trusted) {
    const auto addresses = resolve(url.host, url.port);
    if (addresses.empty())
        return {std::nullopt, errorText(ERROR_WINHTTP_NAME_NOT_RESOLVED)};
    for (const auto& a : addresses)
        if (!policy.permits(a.endpoint, trusted))
            return {std::nullopt, std::string(kRefusedAddressFailure)};
    if (url.secure)
        return {HopTarget{url.host, {}}, {}};
    const bool defaultPort = url.port == INTERNET_DEFAULT_HTTP_PORT;
    return {HopTarget{addresses.front().text,
                      url.host + (defaultPort ? L"" : L":" + std::to_wstring(url.port))},
            {}};
}

bool isRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::wstring> queryLocation(HINTERNET request) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, nullptr,
                        &size, WINHTTP_NO_HEADER_INDEX);
    if (size == 0)
        return std::nullopt;
    std::wstring location(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                             location.data(), &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    location.resize(size / sizeof(wchar_t));
    if (location.empty())
        return std::nullopt;
    return location;
}

// A Location, possibly relative, read against the URL that answered with it.
std::optional<std::wstring> combineUrl(const std::wstring& base, const std::wstring& location) {
    DWORD size = 1;
    wchar_t probe[1] = {};
    if (UrlCombineW(base.c_str(), location.c_str(), probe, &size, 0) != E_POINTER)
        return std::nullopt;
    std::wstring combined(size, L'\0');
    if (FAILED(UrlCombineW(base.c_str(), location.c_str(), combined.data(), &size, 0)))
        return std::nullopt;
    combined.resize(size);
    return combined;
}

// One request and its response head on its own connection.
struct HopResponse {
    Handle connection, request;
    DWORD status = 0;
};

class WinHttpClient final : public HttpClient {
public:
    explicit WinHttpClient(const ConnectPolicy& policy) : policy_(policy) {}

protected:
    // Redirects are followed here, not by WinHTTP, so every hop's addresses pass the policy
    // before anything connects to them.
    UpstreamResult transfer(const OutboundRequest& request, Clock::time_point deadline) override {
        UpstreamResult result;
        const auto failWith = [&](std::string text) {
            result.failure = std::move(text);
            return std::move(result);
        };
        // A session per request: no connection, cookie or cache outlives it.
        Handle session(WinHttpOpen(toWide(kDefaultUserAgent).c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                                   WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        if (!session)
            return failWith(errorText(GetLastError()));
        std::wstring url = toWide(request.url);
        bool post = request.method == OutboundRequest::Method::Post;
        for (int redirects = 0;; ++redirects) {
            const bool trusted = request.trustFirstHop && redirects == 0;
            std::string failure;
            auto hop = exchange(session.get(), url, post, request, trusted, deadline, failure);
            if (!hop)
                return failWith(std::move(failure));
            const auto location =
                isRedirect(hop->status) ? queryLocation(hop->request.get()) : std::nullopt;
            if (!location)
                return response(std::move(session), std::move(*hop), deadline);
            if (redirects == kMaxRedirects)
                return failWith(errorText(ERROR_WINHTTP_REDIRECT_FAILED));
            const auto next = combineUrl(url, *location);
            if (!next)
                return failWith(errorText(ERROR_WINHTTP_INVALID_URL));
            url = *next;
            // As browsers do: only 307 and 308 repeat a POST with its body.
            post = post && (hop->status == 307 || hop->status == 308);
        }
    }

private:
    std::optional<HopResponse> exchange(HINTERNET session, const std::wstring& address, bool post,
                                        const OutboundRequest& request, bool trusted,
                                        Clock::time_point deadline, std::string& failure) const {
        const auto failLast = [&] {
            const DWORD code = GetLastError();
            failure = msLeft(deadline) == 0 ? std::string(kTimedOut) : errorText(code);
            return std::nullopt;
        };
        const auto url = crackUrl(address);
        if (!url) {
            failure = errorText(ERROR_WINHTTP_INVALID_URL);
            return std::nullopt;
        }
        HopCheck check = checkHop(policy_, *url, trusted);
        if (!check.target) {
            failure = std::move(check.failure);
            return std::nullopt;
        }
        HopResponse hop;
        hop.connection.reset(WinHttpConnect(session, check.target->server.c_str(), url->port, 0));
        if (!hop.connection)
            return failLast();
        const wchar_t* verb = post ? L"POST" : L"GET";
        // URLs arrive encoded already; WinHTTP must not encode them again.
        const DWORD flags = (url->secure ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
                            WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
        hop.request.reset(WinHttpOpenRequest(hop.connection.get(), verb, url->pathAndQuery.c_str(),
                                             nullptr, WINHTTP_NO_REFERER,
                                             WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
        if (!hop.request)
            return failLast();
        HINTERNET req = hop.request.get();
        DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS;
        WinHttpSetOption(req, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
        std::vector<HttpHeader> headers = request.headers;
        if (!check.target->hostHeader.empty())
            headers.push_back({"Host", fromWide(check.target->hostHeader)});
        if (!addHeaders(req, headers))
            return failLast();

        const DWORD bodySize = post ? static_cast<DWORD>(request.body.size()) : 0;
        void* body =
            bodySize > 0 ? const_cast<char*>(request.body.data()) : WINHTTP_NO_REQUEST_DATA;
        if (!armTimeouts(req, deadline)) {
            failure = std::string(kTimedOut);
            return std::nullopt;
        }
        if (!WinHttpSendRequest(req, WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, bodySize, bodySize, 0))
            return failLast();
        if (!armTimeouts(req, deadline)) {
            failure = std::string(kTimedOut);
            return std::nullopt;
        }
        if (!WinHttpReceiveResponse(req, nullptr))
            return failLast();
        DWORD size = sizeof hop.status;
        if (!WinHttpQueryHeaders(req, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &hop.status, &size,
                                 WINHTTP_NO_HEADER_INDEX))
            return failLast();
        return hop;
    }

    static UpstreamResult response(Handle session, HopResponse hop, Clock::time_point deadline) {
        UpstreamResult result;
        result.kind = UpstreamResult::Kind::Success;
        result.status = static_cast<std::uint16_t>(std::min<DWORD>(hop.status, 65535));
        result.headers = responseHeaders(hop.request.get());
        const auto length = result.header("content-length");
        result.body = std::make_unique<WinHttpBody>(std::move(session), std::move(hop.connection),
                                                    std::move(hop.request), deadline,
                                                    length ? parseUnsigned(*length) : std::nullopt);
        return result;
    }

    const ConnectPolicy& policy_;
};

} // namespace

std::unique_ptr<HttpClient> createSystemHttpClient(const ConnectPolicy& policy) {
    return std::make_unique<WinHttpClient>(policy);
}

} // namespace hubora
