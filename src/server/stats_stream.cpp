#include "server/stats_stream.h"

#include "server/origin_policy.h"
#include "server/websocket_frame.h"
#include "server/websocket_handshake.h"

#include <chrono>
#include <string>
#include <system_error>
#include <thread>

namespace hubora {
namespace {

// A page that stops reading fills the socket's buffers; a send that cannot finish in this time
// ends its stream rather than leaving texts to pile up.
constexpr std::chrono::seconds kStreamSendWait{10};
// Texts a stream may fall behind before the sampler gives up on it (with the send time-out
// above this is never reached by a live page; it bounds memory whatever the socket does).
constexpr std::size_t kQueueLimit = 32;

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

void runStream(net::Socket socket, const RequestHead& head, ServerContext& server) {
    const auto key = upgradeKey(head);
    if (!key || !net::sendAll(socket, switchingProtocolsAnswer(*key)))
        return;
    if (checkRequest(head, server.originRules) != Refusal::None || !server.peers.sameUser(socket)) {
        net::sendAll(socket, closeFrame());
        return;
    }
    net::setTimeouts(socket, std::chrono::milliseconds::zero(), kStreamSendWait);
    forwardSnapshots(socket, server.stats);
}

} // namespace

void serveStatsStream(net::Socket socket, RequestHead head, ServerContext& server) {
    if (!server.streamSlots.tryTake())
        return; // the socket closes unanswered
    try {
        std::thread([socket = std::move(socket), head = std::move(head), &server]() mutable {
            runStream(std::move(socket), head, server);
            server.streamSlots.release();
        }).detach();
    } catch (const std::system_error&) {
        server.streamSlots.release(); // no thread to be had: the connection ends unanswered
    }
}

} // namespace hubora
