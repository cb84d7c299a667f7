#include "server/stats_stream.h"

#include "server/origin_policy.h"
#include "server/page_frames.h"
#include "server/websocket_frame.h"
#include "server/websocket_handshake.h"

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace hubora {
namespace {

using Clock = std::chrono::steady_clock;

// Texts a stream may fall behind before the sampler gives up on it (with the send wait this is
// never reached by a live page; it bounds memory whatever the socket does).
constexpr std::size_t kQueueLimit = 32;
// Read from the page per text at most, so a page that floods its side cannot hold the stream.
constexpr int kPageReadsPerText = 16;

// Whatever the page has sent by now; false once it has closed its side.
bool readPage(const net::Socket& socket, PageFrames& frames) {
    char buf[1024];
    for (int i = 0; i < kPageReadsPerText; ++i) {
        const long n = net::receiveNow(socket, buf, sizeof buf);
        if (n == net::kNothingYet)
            return true;
        if (n <= 0 || !frames.take(std::string_view(buf, static_cast<std::size_t>(n))))
            return false;
    }
    return true;
}

// The socket's buffers hold minutes of texts, so a page that stopped reading is not seen in a
// failed send: a ping follows the texts, and the page's WebSocket answers it once it has read
// them. A ping unanswered for the send wait ends the stream and frees its slot.
class ReadingCheck {
public:
    explicit ReadingCheck(std::chrono::milliseconds wait) : wait_(wait) {}

    // False when the page has closed its side or has not read within the wait.
    bool pageKeepsUp(const net::Socket& socket) {
        if (!readPage(socket, frames_))
            return false;
        return frames_.answered() || Clock::now() - pingedAt_ < wait_;
    }

    // A new ping once the last one is answered, so the wait runs from the oldest unread text.
    bool pingIfAnswered(const net::Socket& socket) {
        if (!frames_.answered())
            return true;
        std::string payload = std::to_string(++pings_);
        pingedAt_ = Clock::now();
        const bool sent = net::sendAll(socket, pingFrame(payload));
        frames_.awaitPong(std::move(payload));
        return sent;
    }

private:
    std::chrono::milliseconds wait_;
    PageFrames frames_;
    Clock::time_point pingedAt_{};
    unsigned long pings_ = 0;
};

bool sendText(const net::Socket& socket, const std::string& text, ReadingCheck& check) {
    return net::sendAll(socket, textFrame(text)) && check.pingIfAnswered(socket);
}

// Forwards every text the sampler posts until a send fails, the page stops reading or closes,
// or the hub lets go of us.
void forwardSnapshots(const net::Socket& socket, StatsHub& hub, std::chrono::milliseconds wait) {
    auto [sender, receiver] = makeTextChannel(kQueueLimit);
    hub.subscribe(std::move(sender));
    ReadingCheck check(wait);
    // Whatever was published last, so the page has figures at once.
    if (const std::string latest = hub.latest(); !latest.empty()) {
        if (!sendText(socket, latest, check))
            return;
    }
    while (const auto text = receiver.receive()) {
        // After a failed or timed-out send the frame may be cut: no close frame follows it.
        if (!check.pageKeepsUp(socket) || !sendText(socket, *text, check))
            return;
    }
    net::sendAll(socket, closeFrame());
}

void runStream(net::Connection connection, const RequestHead& head, ServerContext& server) {
    const net::Socket& socket = connection.socket;
    const auto key = upgradeKey(head);
    if (!key || !net::sendAll(socket, switchingProtocolsAnswer(*key)))
        return;
    if (checkRequest(head, server.originRules, Destination::WebSocket) != Refusal::None ||
        !connection.ends || !server.peers.sameUser(*connection.ends)) {
        net::sendAll(socket, closeFrame());
        return;
    }
    const std::chrono::milliseconds wait = server.streamSlots.sendWait();
    net::setTimeouts(socket, std::chrono::milliseconds::zero(), wait);
    forwardSnapshots(socket, server.stats, wait);
}

} // namespace

void serveStatsStream(net::Connection connection, RequestHead head, ServerContext& server) {
    if (!server.streamSlots.tryTake())
        return; // the socket closes unanswered
    try {
        std::thread([connection = std::move(connection), head = std::move(head),
                     &server]() mutable {
            runStream(std::move(connection), head, server);
            server.streamSlots.release();
        }).detach();
    } catch (const std::system_error&) {
        server.streamSlots.release(); // no thread to be had: the connection ends unanswered
    }
}

} // namespace hubora
