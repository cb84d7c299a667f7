#include "support/fake_upstream.h"

#include "core/text.h"
#include "platform/net.h"

#include <zlib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestStall = 20s;
constexpr auto kIdleConnection = 5s;
// A client busy with a large body on a loaded machine can leave it unread for seconds; only an
// abandoned connection should end a send.
constexpr auto kSendStall = 60s;

std::optional<std::string> findHeader(const std::vector<HttpHeader>& headers,
                                      std::string_view name) {
    for (const auto& h : headers)
        if (asciiLower(h.name) == asciiLower(name))
            return h.value;
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReceivedRequest::header(std::string_view name) const {
    return findHeader(headers, name);
}

std::size_t ReceivedRequest::headerCount(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& h : headers)
        n += asciiLower(h.name) == asciiLower(name) ? 1 : 0;
    return n;
}

FakeReply FakeReply::json(std::string body, int status) {
    FakeReply r;
    r.status = status;
    r.reason = status < 400 ? "OK" : "Error";
    r.headers = {{"Content-Type", "application/json"}};
    r.body = std::move(body);
    return r;
}

FakeReply FakeReply::redirect(std::string location, int status) {
    FakeReply r;
    r.status = status;
    r.reason = "Found";
    r.headers = {{"Location", std::move(location)}};
    return r;
}

FakeReply FakeReply::gzipped(std::string_view plain, std::string coding) {
    FakeReply r;
    r.headers = {{"Content-Encoding", std::move(coding)}};
    r.body = gzip(plain);
    return r;
}

std::string gzip(std::string_view plain) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct FakeUpstream::State {
    net::Socket listener;
    std::uint16_t port = 0;
    mutable std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    int connections = 0;
    std::map<std::string, Handler, std::less<>> handlers;
    std::vector<ReceivedRequest> received;

    void waitForStop(std::chrono::milliseconds longest) {
        std::unique_lock lock(mutex);
        stop.wait_for(lock, longest, [&] { return stopping; });
    }
};

namespace {

// One request from the connection; `pending` keeps bytes that arrived beyond it.
std::optional<ReceivedRequest> readRequest(const net::Socket& s, std::string& pending) {
    char buf[16384];
    std::size_t headEnd;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
        const long n = net::receive(s, buf, sizeof buf);
        if (n <= 0)
            return std::nullopt;
        pending.append(buf, static_cast<std::size_t>(n));
        // Not HTTP (a TLS hello, say): hang up at once rather than wait for a head.
        if (pending[0] < 'A' || pending[0] > 'Z')
            return std::nullopt;
    }
    ReceivedRequest req;
    std::string_view head(pending.data(), headEnd);
    std::size_t lineEnd = head.find("\r\n");
    const auto requestLine = splitWhitespace(head.substr(0, lineEnd));
    if (requestLine.size() < 2)
        return std::nullopt;
    req.method = requestLine[0];
    req.target = requestLine[1];
    req.path = req.target.substr(0, req.target.find('?'));
    while (lineEnd != std::string_view::npos) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            req.headers.push_back(
                {std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
    }
    pending.erase(0, headEnd + 4);
    const auto declared = findHeader(req.headers, "content-length");
    const std::size_t length = declared ? parseUnsigned(*declared).value_or(0) : 0;
    while (pending.size() < length) {
        const long n = net::receive(s, buf, sizeof buf);
        if (n <= 0)
            return std::nullopt;
        pending.append(buf, static_cast<std::size_t>(n));
    }
    req.body = pending.substr(0, length);
    pending.erase(0, length);
    return req;
}

// Writes the reply; tells whether the connection may carry another request.
bool writeReply(FakeUpstream::State& state, const net::Socket& s, const FakeReply& reply) {
    if (reply.stallBeforeHead) {
        state.waitForStop(kLongestStall);
        return false;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& h : reply.headers)
        head += h.name + ": " + h.value + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    const std::string_view body(reply.body);
    switch (reply.ending) {
    case FakeReply::Ending::Complete:
        return net::sendAll(s, head + reply.body);
    case FakeReply::Ending::Stall:
        net::sendAll(s, head + std::string(body.substr(0, reply.sendBytes)));
        state.waitForStop(kLongestStall);
        return false;
    case FakeReply::Ending::Cut:
        net::sendAll(s, head + std::string(body.substr(0, reply.sendBytes)));
        return false;
    case FakeReply::Ending::Drip:
        if (!net::sendAll(s, head))
            return false;
        for (const char c : body) {
            if (!net::sendAll(s, std::string_view(&c, 1)))
                return false;
            std::this_thread::sleep_for(reply.dripGap);
        }
        return true;
    }
    return false;
}

void serveConnection(std::shared_ptr<FakeUpstream::State> state, net::Socket s, int id) {
    net::setTimeouts(s, kIdleConnection, kSendStall);
    std::string pending;
    while (auto req = readRequest(s, pending)) {
        req->connection = id;
        FakeUpstream::Handler handler;
        {
            std::lock_guard lock(state->mutex);
            state->received.push_back(*req);
            if (const auto it = state->handlers.find(req->path); it != state->handlers.end())
                handler = it->second;
        }
        const FakeReply reply =
            handler ? handler(*req) : FakeReply::json(R"({"error":"no such path"})", 404);
        if (!writeReply(*state, s, reply))
            return;
    }
}

} // namespace

FakeUpstream::FakeUpstream() : state_(std::make_shared<State>()) {
    auto listener = net::listenLoopback(0, 64);
    if (!listener)
        throw std::runtime_error("fake upstream cannot listen");
    state_->port = *net::localPort(*listener);
    state_->listener = std::move(*listener);
    std::thread([state = state_] {
        while (true) {
            auto s = net::accept(state->listener);
            int id;
            {
                std::lock_guard lock(state->mutex);
                if (state->stopping)
                    return;
                id = ++state->connections;
            }
            if (s)
                std::thread(serveConnection, state, std::move(*s), id).detach();
        }
    }).detach();
}

FakeUpstream::~FakeUpstream() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->stop.notify_all();
    // Wakes the accepting thread so it sees the stop.
    net::connectLoopback(state_->port);
}

std::uint16_t FakeUpstream::port() const {
    return state_->port;
}

std::string FakeUpstream::base() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

void FakeUpstream::on(std::string path, Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->handlers.insert_or_assign(std::move(path), std::move(handler));
}

void FakeUpstream::on(std::string path, FakeReply reply) {
    on(std::move(path), [reply = std::move(reply)](const ReceivedRequest&) { return reply; });
}

void FakeUpstream::redirectChain(const std::string& prefix, int hops, FakeReply final) {
    for (int i = hops; i > 0; --i)
        on(prefix + "/" + std::to_string(i),
           FakeReply::redirect(prefix + "/" + std::to_string(i - 1)));
    on(prefix + "/0", std::move(final));
}

void FakeUpstream::reset() {
    std::lock_guard lock(state_->mutex);
    state_->handlers.clear();
    state_->received.clear();
}

std::vector<ReceivedRequest> FakeUpstream::received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

std::vector<ReceivedRequest> FakeUpstream::receivedAt(std::string_view path) const {
    std::vector<ReceivedRequest> out;
    for (auto& r : received())
        if (r.path == path)
            out.push_back(std::move(r));
    return out;
}

} // namespace hubora::test
