#include "server/stats_stream.h"

#include "server/origin_policy.h"
#include "server/websocket_frame.h"
#include "server/websocket_handshake.h"

#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace hubora {
namespace {

// An upgrade request larger than this is no browser's; the connection ends unanswered.
constexpr std::size_t kMaxHandshakeSize = 16384;
// A page that stops reading fills the socket's buffers; a send that cannot finish in this time
// ends its stream rather than leaving texts to pile up.
constexpr std::chrono::seconds kStreamSendWait{10};
// Texts a stream may fall behind before the sampler gives up on it (with the send time-out
// above this is never reached by a live page; it bounds memory whatever the socket does).
constexpr std::size_t kQueueLimit = 32;

// Reads up to the empty line that ends the head, under the connection's receive time-out.
std::optional<std::string> readHandshakeHead(const net::Socket& socket) {
    std::string head;
    char buf[2048];
    while (head.size() < kMaxHandshakeSize) {
        const long n = net::receive(socket, buf, sizeof buf);
        if (n <= 0)
            return std::nullopt;
        head.append(buf, static_cast<std::size_t>(n));
        if (const std::size_t end = head.find("\r\n\r\n"); end != std::string::npos) {
            head.resize(end + 4);
            return head;
        }
    }
    return std::nullopt;
}

bool isRefused(const std::string& head, const UpgradeRequest& req, const OriginRules& rules) {
    return checkRequest(head, req.path, req.origin, rules) != Refusal::None;
}

// Forwards every text the sampler posts until a send fails or the hub lets go of us.
void forwardSnapshots(const net::Socket& socket, StatsHub& hub) {
    auto [sender, receiver] = makeTextChannel(kQueueLimit);
    hub.subscribe(std::move(sender));
    // Whatever was published last, so the page has figures at once.
    if (const std::string latest = hub.latest(); !latest.empty()) {
        if (!net::sendAll(socket, textFrame(latest)))
            return;
    }
    while (const auto text = receiver.receive()) {
        // After a failed or timed-out send the frame may be cut: no close frame follows it.
        if (!net::sendAll(socket, textFrame(*text)))
            return;
    }
    net::sendAll(socket, closeFrame());
}

void runStream(net::Socket socket, Agent& agent) {
    const auto head = readHandshakeHead(socket);
    const auto req = head ? parseUpgradeRequest(*head) : std::nullopt;
    if (!req || !net::sendAll(socket, switchingProtocolsAnswer(req->key)))
        return;
    if (isRefused(*head, *req, agent.originRules)) {
        net::sendAll(socket, closeFrame());
        return;
    }
    net::setTimeouts(socket, std::chrono::milliseconds::zero(), kStreamSendWait);
    forwardSnapshots(socket, agent.stats);
}

} // namespace

void serveStatsStream(net::Socket socket, Agent& agent) {
    if (!agent.streamSlots.tryTake())
        return; // the socket closes unanswered
    try {
        std::thread([socket = std::move(socket), &agent]() mutable {
            runStream(std::move(socket), agent);
            agent.streamSlots.release();
        }).detach();
    } catch (const std::system_error&) {
        agent.streamSlots.release(); // no thread to be had: the connection ends unanswered
    }
}

} // namespace hubora
