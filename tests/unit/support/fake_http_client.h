#pragma once
// An HTTP client that answers from a table of URLs in memory, for code that must be driven
// without a network (and over "https" without certificates).

#include "platform/http_client.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hubora::test {

struct FakeResponse {
    std::uint16_t status = 200;
    std::string body;
    // Set: the request fails to connect with this description.
    std::optional<std::string> transportFailure;
    // Set: the body breaks off after this many bytes with a read error.
    std::optional<std::size_t> cutAfter;

    static FakeResponse ok(std::string body);
    static FakeResponse withStatus(std::uint16_t status, std::string body = {});
    static FakeResponse unreachable(std::string description);
    static FakeResponse cut(std::string body, std::size_t after);
};

class FakeHttpClient final : public HttpClient {
public:
    // Unlisted URLs fail to connect.
    void on(std::string url, FakeResponse response);
    std::vector<std::string> requested();

protected:
    UpstreamResult transfer(const OutboundRequest& request,
                            std::chrono::steady_clock::time_point deadline) override;

private:
    std::mutex mutex_;
    std::map<std::string, FakeResponse> responses_;
    std::vector<std::string> requested_;
};

} // namespace hubora::test
