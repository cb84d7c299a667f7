#include "support/fake_http_client.h"

#include <algorithm>
#include <cstring>

namespace hubora::test {
namespace {

class MemoryBody final : public BodyStream {
public:
    MemoryBody(std::string bytes, std::optional<std::size_t> cutAfter)
        : bytes_(std::move(bytes)), end_(std::min(bytes_.size(), cutAfter.value_or(bytes_.size()))),
          cut_(cutAfter.has_value()) {}

    long read(char* buf, std::size_t len) override {
        if (offset_ == end_)
            return cut_ ? -1 : 0;
        const std::size_t n = std::min(len, end_ - offset_);
        std::memcpy(buf, bytes_.data() + offset_, n);
        offset_ += n;
        return static_cast<long>(n);
    }

private:
    std::string bytes_;
    std::size_t end_;
    bool cut_;
    std::size_t offset_ = 0;
};

} // namespace

FakeResponse FakeResponse::ok(std::string body) {
    return withStatus(200, std::move(body));
}

FakeResponse FakeResponse::withStatus(std::uint16_t status, std::string body) {
    FakeResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

FakeResponse FakeResponse::unreachable(std::string description) {
    FakeResponse r;
    r.transportFailure = std::move(description);
    return r;
}

FakeResponse FakeResponse::cut(std::string body, std::size_t after) {
    FakeResponse r = ok(std::move(body));
    r.cutAfter = after;
    return r;
}

void FakeHttpClient::on(std::string url, FakeResponse response) {
    std::lock_guard lock(mutex_);
    responses_[std::move(url)] = std::move(response);
}

std::vector<std::string> FakeHttpClient::requested() {
    std::lock_guard lock(mutex_);
    return requested_;
}

UpstreamResult FakeHttpClient::transfer(const OutboundRequest& request,
                                        std::chrono::steady_clock::time_point) {
    std::optional<FakeResponse> response;
    {
        std::lock_guard lock(mutex_);
        requested_.push_back(request.url);
        if (const auto found = responses_.find(request.url); found != responses_.end())
            response = found->second;
    }
    UpstreamResult result;
    if (!response || response->transportFailure) {
        result.failure = response ? *response->transportFailure : "Could not connect to server";
        return result;
    }
    result.kind = UpstreamResult::Kind::Success;
    result.status = response->status;
    result.body = std::make_unique<MemoryBody>(std::move(response->body), response->cutAfter);
    return result;
}

} // namespace hubora::test
