// WinHTTP in synchronous mode. Its time-outs are per call, so every blocking call gets the time
// left before the overall deadline; gzip is asked for and decoded by the shared layer above.
#include "platform/http_client.h"

#include "core/text.h"
#include "platform/win32/wide.h"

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

class WinHttpClient final : public HttpClient {
protected:
    UpstreamResult transfer(const OutboundRequest& request, Clock::time_point deadline) override {
        UpstreamResult result;
        const auto failWith = [&](std::string text) {
            result.failure = std::move(text);
            return std::move(result);
        };
        const auto failLast = [&] {
            const DWORD code = GetLastError();
            return failWith(msLeft(deadline) == 0 ? std::string(kTimedOut) : errorText(code));
        };

        const auto url = crackUrl(toWide(request.url));
        if (!url)
            return failWith(errorText(ERROR_WINHTTP_INVALID_URL));
        // A session per request: no connection, cookie or cache outlives it.
        Handle session(WinHttpOpen(toWide(kDefaultUserAgent).c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                                   WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        if (!session)
            return failLast();
        Handle connection(WinHttpConnect(session.get(), url->host.c_str(), url->port, 0));
        if (!connection)
            return failLast();
        const wchar_t* verb = request.method == OutboundRequest::Method::Post ? L"POST" : L"GET";
        // URLs arrive encoded already; WinHTTP must not encode them again.
        const DWORD flags = (url->secure ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
                            WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
        Handle handle(WinHttpOpenRequest(connection.get(), verb, url->pathAndQuery.c_str(), nullptr,
                                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
        if (!handle)
            return failLast();
        HINTERNET req = handle.get();
        DWORD redirects = kMaxRedirects;
        WinHttpSetOption(req, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                         sizeof redirects);
        DWORD noCookies = WINHTTP_DISABLE_COOKIES;
        WinHttpSetOption(req, WINHTTP_OPTION_DISABLE_FEATURE, &noCookies, sizeof noCookies);
        if (!addHeaders(req, request.headers))
            return failLast();

        const bool post = request.method == OutboundRequest::Method::Post;
        const DWORD bodySize = post ? static_cast<DWORD>(request.body.size()) : 0;
        void* body =
            post && bodySize > 0 ? const_cast<char*>(request.body.data()) : WINHTTP_NO_REQUEST_DATA;
        if (!armTimeouts(req, deadline))
            return failWith(std::string(kTimedOut));
        if (!WinHttpSendRequest(req, WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, bodySize, bodySize, 0))
            return failLast();
        if (!armTimeouts(req, deadline))
            return failWith(std::string(kTimedOut));
        if (!WinHttpReceiveResponse(req, nullptr))
            return failLast();

        DWORD code = 0;
        DWORD size = sizeof code;
        if (!WinHttpQueryHeaders(req, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &code, &size,
                                 WINHTTP_NO_HEADER_INDEX))
            return failLast();
        result.kind = UpstreamResult::Kind::Success;
        result.status = static_cast<std::uint16_t>(std::min<DWORD>(code, 65535));
        result.headers = responseHeaders(req);
        const auto length = result.header("content-length");
        result.body = std::make_unique<WinHttpBody>(std::move(session), std::move(connection),
                                                    std::move(handle), deadline,
                                                    length ? parseUnsigned(*length) : std::nullopt);
        return result;
    }
};

} // namespace

std::unique_ptr<HttpClient> makeHttpClient() {
    return std::make_unique<WinHttpClient>();
}

} // namespace hubora
