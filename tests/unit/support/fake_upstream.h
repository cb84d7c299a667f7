#pragma once
// An outside web service stand-in: plain HTTP/1.1 on a free loopback port, answering each path
// with a programmed reply (status, headers, gzip bodies, redirects, stalls, cut connections)
// and recording every request it received.

#include "platform/http_client.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora::test {

struct ReceivedRequest {
    int connection = 0; // which connection carried it, counted from 1
    std::string method;
    std::string target; // path and query as sent
    std::string path;
    std::vector<HttpHeader> headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const;
    std::size_t headerCount(std::string_view name) const;
};

struct FakeReply {
    enum class Ending {
        Complete, // the whole body, with Content-Length
        Stall,    // `sendBytes` of the body, then silence until the server ends
        Cut,      // `sendBytes` of the body, then the connection is closed
        Drip,     // the body one byte at a time, `dripGap` apart
    };
    int status = 200;
    std::string reason = "OK";
    std::vector<HttpHeader> headers;
    std::string body; // as sent on the wire (see gzip())
    Ending ending = Ending::Complete;
    std::size_t sendBytes = 0;
    std::chrono::milliseconds dripGap{50};
    bool stallBeforeHead = false; // reads the request, never answers

    static FakeReply json(std::string body, int status = 200);
    static FakeReply redirect(std::string location, int status = 302);
    // The body gzip-compressed with a Content-Encoding header of `coding`.
    static FakeReply gzipped(std::string_view plain, std::string coding = "gzip");
};

std::string gzip(std::string_view plain);

class FakeUpstream {
public:
    using Handler = std::function<FakeReply(const ReceivedRequest&)>;

    FakeUpstream();
    ~FakeUpstream();
    FakeUpstream(const FakeUpstream&) = delete;
    FakeUpstream& operator=(const FakeUpstream&) = delete;

    std::uint16_t port() const;
    std::string base() const; // "http://127.0.0.1:<port>"

    // Replies for an exact path (the target without its query); others get 404.
    void on(std::string path, Handler handler);
    void on(std::string path, FakeReply reply);
    // <prefix>/<n> redirects to <prefix>/<n-1> ... <prefix>/0 answers `final`.
    void redirectChain(const std::string& prefix, int hops, FakeReply final);
    // Forgets replies and recorded requests.
    void reset();

    std::vector<ReceivedRequest> received() const;
    std::vector<ReceivedRequest> receivedAt(std::string_view path) const;

    struct State; // shared with the serving threads, which may outlive this object

private:
    std::shared_ptr<State> state_;
};

} // namespace hubora::test
