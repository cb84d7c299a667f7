// libcurl driven through its multi interface, so the body can be pulled as the caller reads it
// (the transfer pauses while the caller's buffer is full) under one overall deadline.
#include "platform/http_client.h"
#include "platform/posix/http_client_trust.h"

#include "core/text.h"

#include <curl/curl.h>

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
    explicit CurlTransfer(Clock::time_point deadline)
        : deadline_(deadline), easy_(curl_easy_init()), multi_(curl_multi_init()) {}

    ~CurlTransfer() override {
        if (multi_ && easy_)
            curl_multi_remove_handle(multi_, easy_);
        if (easy_)
            curl_easy_cleanup(easy_);
        if (multi_)
            curl_multi_cleanup(multi_);
        curl_slist_free_all(headerList_);
    }
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    bool start(const OutboundRequest& request, const std::string& caFile) {
        if (!easy_ || !multi_)
            return false;
        configure(request);
        if (!caFile.empty())
            curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
        return curl_multi_add_handle(multi_, easy_) == CURLM_OK;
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
        if (done_ && code_ != CURLE_OK)
            return curl_easy_strerror(code_);
        if (!done_)
            return curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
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
                curl_easy_pause(easy_, CURLPAUSE_CONT);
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
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        // An empty proxy name turns proxies off whatever the environment says.
        curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connect);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, left);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
        // Bodies arrive as sent; gzip is decoded by the shared layer above.
        curl_easy_setopt(easy_, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (request.method == OutboundRequest::Method::Post) {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        buildHeaderList(request);
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    }

    void buildHeaderList(const OutboundRequest& request) {
        bool hasContentType = false;
        for (const auto& h : request.headers) {
            hasContentType = hasContentType || asciiLower(h.name) == "content-type";
            // "Name;" is curl's way of sending a header with an empty value.
            const std::string line = h.name + (h.value.empty() ? ";" : ": " + h.value);
            headerList_ = curl_slist_append(headerList_, line.c_str());
        }
        // curl would add these on its own: a form content type and a 100-continue wait.
        headerList_ = curl_slist_append(headerList_, "Expect:");
        if (!hasContentType)
            headerList_ = curl_slist_append(headerList_, "Content-Type:");
    }

    void pump() {
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            done_ = true;
            code_ = CURLE_RECV_ERROR;
            return;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                done_ = true;
                code_ = msg->data.result;
            }
        }
    }

    void poll() {
        const long wait = std::min(msLeft(deadline_), static_cast<long>(kLongestPoll.count()));
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait), nullptr);
    }

    bool timedOut() const { return Clock::now() >= deadline_; }

    // Headers of every response in a redirect chain pass through here; only the final
    // response's are kept.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<CurlTransfer*>(self);
        const std::string_view line(data, size * count);
        if (startsWith(line, "HTTP/")) {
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
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
        const bool interim = code >= 100 && code < 200;
        const bool redirect = code >= 300 && code < 400 && sawLocation_;
        if (!interim && !redirect) {
            headFinal_ = true;
            status_ = code;
        }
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

    Clock::time_point deadline_;
    CURL* easy_;
    CURLM* multi_;
    curl_slist* headerList_ = nullptr;
    std::vector<HttpHeader> headers_;
    bool sawLocation_ = false;
    bool headFinal_ = false;
    long status_ = 0;
    std::string buffer_;
    std::size_t offset_ = 0;
    bool paused_ = false;
    bool done_ = false;
    CURLcode code_ = CURLE_OK;
};

// curl's global set-up runs once, at the first request rather than at start-up: it loads the
// TLS library's tables, a few megabytes of memory an agent that fetches nothing never needs.
// The static's guard keeps a second thread out until it is done.
void initialiseCurl() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

class CurlClient final : public HttpClient {
public:
    // Empty: the system's authorities.
    explicit CurlClient(std::string caFile = {}) : caFile_(std::move(caFile)) {}

protected:
    UpstreamResult transfer(const OutboundRequest& request, Clock::time_point deadline) override {
        initialiseCurl();
        UpstreamResult result;
        auto t = std::make_unique<CurlTransfer>(deadline);
        if (!t->start(request, caFile_)) {
            result.failure = curl_easy_strerror(CURLE_FAILED_INIT);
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
    std::string caFile_;
};

} // namespace

std::unique_ptr<HttpClient> makeHttpClient() {
    return std::make_unique<CurlClient>();
}

std::unique_ptr<HttpClient> makeHttpClientTrusting(std::string caFile) {
    return std::make_unique<CurlClient>(std::move(caFile));
}

} // namespace hubora
