// libcurl driven through its multi interface, so the body can be pulled as the caller reads it
// (the transfer pauses while the caller's buffer is full) under one overall deadline.
#include "platform/http_client.h"
#include "platform/posix/curl_library.h"
#include "platform/posix/http_client_trust.h"

#include "core/text.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace hubora {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Above this many unread bytes the transfer pauses until the reader catches up.
constexpr std::size_t kPauseAbove = 64 * 1024;
// Longest single wait, so the deadline is checked even when curl has no timer of its own.
constexpr milliseconds kLongestPoll{1000};

long msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<long>(left) : 0;
}

class CurlTransfer final : public BodyStream {
public:
    CurlTransfer(const CurlLibrary& curl, const ConnectPolicy& policy, bool trustFirstHop,
                 Clock::time_point deadline)
        : curl_(curl), policy_(policy), trustFirstHop_(trustFirstHop), deadline_(deadline),
          easy_(curl.easyInit()), multi_(curl.multiInit()) {}

    ~CurlTransfer() override {
        if (multi_ && easy_)
            curl_.multiRemoveHandle(multi_, easy_);
        if (easy_)
            curl_.easyCleanup(easy_);
        if (multi_)
            curl_.multiCleanup(multi_);
        curl_.slistFreeAll(headerList_);
    }
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    bool start(const OutboundRequest& request, const std::string& caFile) {
        if (!easy_ || !multi_)
            return false;
        configure(request);
        if (!caFile.empty())
            curl_.easySetopt(easy_, CURLOPT_CAINFO, caFile.c_str());
        return curl_.multiAddHandle(multi_, easy_) == CURLM_OK;
    }

    // Drives the transfer until the final response's head is complete or the transfer ends.
    void waitForHead() {
        while (!headFinal_ && !done_ && !timedOut()) {
            pump();
            if (!headFinal_ && !done_)
                poll();
        }
    }

    bool hasResponse() const { return headFinal_; }
    long status() const { return status_; }
    std::vector<HttpHeader> takeHeaders() { return std::move(headers_); }

    std::string failure() const {
        if (done_ && code_ == CURLE_COULDNT_CONNECT && refused_)
            return std::string(kRefusedAddressFailure);
        if (done_ && code_ != CURLE_OK)
            return curl_.easyStrerror(code_);
        if (!done_)
            return curl_.easyStrerror(CURLE_OPERATION_TIMEDOUT);
        return "malformed response";
    }

    long read(char* buf, std::size_t len) override {
        while (true) {
            if (offset_ < buffer_.size()) {
                const std::size_t n = std::min(len, buffer_.size() - offset_);
                std::memcpy(buf, buffer_.data() + offset_, n);
                offset_ += n;
                if (offset_ == buffer_.size()) {
                    buffer_.clear();
                    offset_ = 0;
                }
                return static_cast<long>(n);
            }
            if (done_)
                return code_ == CURLE_OK ? 0 : -1;
            if (timedOut())
                return -1;
            if (paused_) {
                paused_ = false;
                curl_.easyPause(easy_, CURLPAUSE_CONT);
                continue;
            }
            pump();
            if (buffer_.empty() && !done_)
                poll();
        }
    }

private:
    void configure(const OutboundRequest& request) {
        const long left = std::max(msLeft(deadline_), 1L);
        const long connect =
            std::min(left, static_cast<long>(milliseconds(kConnectTimeout).count()));
        curl_.easySetopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_.easySetopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_.easySetopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_.easySetopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_.easySetopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        // An empty proxy name turns proxies off whatever the environment says.
        curl_.easySetopt(easy_, CURLOPT_PROXY, "");
        curl_.easySetopt(easy_, CURLOPT_NOPROXY, "*");
        curl_.easySetopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_.easySetopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_.easySetopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connect);
        curl_.easySetopt(easy_, CURLOPT_TIMEOUT_MS, left);
        curl_.easySetopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_.easySetopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_.easySetopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        curl_.easySetopt(easy_, CURLOPT_FORBID_REUSE, 1L);
        // Bodies arrive as sent; gzip is decoded by the shared layer above.
        curl_.easySetopt(easy_, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        curl_.easySetopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
        curl_.easySetopt(easy_, CURLOPT_HEADERDATA, this);
        curl_.easySetopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
        curl_.easySetopt(easy_, CURLOPT_WRITEDATA, this);
        // Every connection of every hop opens its socket here, after name resolution.
        curl_.easySetopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::onOpenSocket);
        curl_.easySetopt(easy_, CURLOPT_OPENSOCKETDATA, this);
        if (request.method == OutboundRequest::Method::Post) {
            curl_.easySetopt(easy_, CURLOPT_POST, 1L);
            curl_.easySetopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_.easySetopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        buildHeaderList(request);
        curl_.easySetopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    }

    void buildHeaderList(const OutboundRequest& request) {
        bool hasContentType = false;
        for (const auto& h : request.headers) {
            hasContentType = hasContentType || asciiLower(h.name) == "content-type";
            // "Name;" is curl's way of sending a header with an empty value.
            const std::string line = h.name + (h.value.empty() ? ";" : ": " + h.value);
            headerList_ = curl_.slistAppend(headerList_, line.c_str());
        }
        // curl would add these on its own: a form content type and a 100-continue wait.
        headerList_ = curl_.slistAppend(headerList_, "Expect:");
        if (!hasContentType)
            headerList_ = curl_.slistAppend(headerList_, "Content-Type:");
    }

    void pump() {
        int running = 0;
        if (curl_.multiPerform(multi_, &running) != CURLM_OK) {
            done_ = true;
            code_ = CURLE_RECV_ERROR;
            return;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_.multiInfoRead(multi_, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                done_ = true;
                code_ = msg->data.result;
            }
        }
    }

    void poll() {
        const long wait = std::min(msLeft(deadline_), static_cast<long>(kLongestPoll.count()));
        curl_.multiPoll(multi_, nullptr, 0, static_cast<int>(wait), nullptr);
    }

    bool timedOut() const { return Clock::now() >= deadline_; }

    // Headers of every response in a redirect chain pass through here; only the final
    // response's are kept.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<CurlTransfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            t.headers_.clear();
            t.sawLocation_ = false;
        } else if (trim(line).empty()) {
            t.endOfHead();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            HttpHeader h{std::string(trim(line.substr(0, colon))),
                         std::string(trim(line.substr(colon + 1)))};
            t.sawLocation_ =
                t.sawLocation_ || (asciiLower(h.name) == "location" && !h.value.empty());
            t.headers_.push_back(std::move(h));
        }
        return size * count;
    }

    // curl follows every 3xx that names a Location; 1xx heads precede the real one.
    void endOfHead() {
        long code = 0;
        curl_.easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
        const bool interim = code >= 100 && code < 200;
        const bool redirect = code >= 300 && code < 400 && sawLocation_;
        if (redirect)
            ++redirects_;
        if (!interim && !redirect) {
            headFinal_ = true;
            status_ = code;
        }
    }

    // A refused address fails like an unreachable one: curl tries the next address of the name,
    // then gives up with a connect failure. No packet is ever sent to it.
    static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address) {
        auto& t = *static_cast<CurlTransfer*>(self);
        const auto endpoint = endpointOf(&address->addr);
        const bool trusted = t.trustFirstHop_ && t.redirects_ == 0;
        if (purpose != CURLSOCKTYPE_IPCXN || !endpoint || !t.policy_.permits(*endpoint, trusted)) {
            t.refused_ = true;
            return CURL_SOCKET_BAD;
        }
        return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<CurlTransfer*>(self);
        if (t.buffer_.size() - t.offset_ >= kPauseAbove) {
            t.paused_ = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        t.buffer_.append(data, size * count);
        return size * count;
    }

    const CurlLibrary& curl_;
    const ConnectPolicy& policy_;
    const bool trustFirstHop_;
    Clock::time_point deadline_;
    CURL* easy_;
    CURLM* multi_;
    curl_slist* headerList_ = nullptr;
    std::vector<HttpHeader> headers_;
    bool sawLocation_ = false;
    int redirects_ = 0; // redirect heads seen, so the hop a new connection serves
    bool refused_ = false;
    bool headFinal_ = false;
    long status_ = 0;
    std::string buffer_;
    std::size_t offset_ = 0;
    bool paused_ = false;
    bool done_ = false;
    CURLcode code_ = CURLE_OK;
};

class CurlClient final : public HttpClient {
public:
    // An empty caFile: the system's authorities. The library is asked for at each transfer, so
    // nothing is loaded until the first one.
    CurlClient(const ConnectPolicy& policy, CurlLibraryProvider library, std::string caFile)
        : policy_(policy), library_(library), caFile_(std::move(caFile)) {}

protected:
    UpstreamResult transfer(const OutboundRequest& request, Clock::time_point deadline) override {
        UpstreamResult result;
        const CurlLibrary& curl = library_();
        if (!curl.failure.empty()) {
            result.failure = curl.failure;
            return result;
        }
        auto t = std::make_unique<CurlTransfer>(curl, policy_, request.trustFirstHop, deadline);
        if (!t->start(request, caFile_)) {
            result.failure = curl.easyStrerror(CURLE_FAILED_INIT);
            return result;
        }
        t->waitForHead();
        if (!t->hasResponse()) {
            result.failure = t->failure();
            return result;
        }
        result.kind = UpstreamResult::Kind::Success;
        result.status = static_cast<std::uint16_t>(std::clamp(t->status(), 0L, 65535L));
        result.headers = t->takeHeaders();
        result.body = std::move(t);
        return result;
    }

private:
    const ConnectPolicy& policy_;
    CurlLibraryProvider library_;
    std::string caFile_;
};

} // namespace

std::unique_ptr<HttpClient> createSystemHttpClient(const ConnectPolicy& policy) {
    return std::make_unique<CurlClient>(policy, &systemCurl, std::string());
}

std::unique_ptr<HttpClient> createSystemHttpClientTrusting(const ConnectPolicy& policy,
                                                           std::string caFile) {
    return std::make_unique<CurlClient>(policy, &systemCurl, std::move(caFile));
}

std::unique_ptr<HttpClient> createSystemHttpClientOn(const ConnectPolicy& policy,
                                                     CurlLibraryProvider library) {
    return std::make_unique<CurlClient>(policy, library, std::string());
}

} // namespace hubora
