#include "server/answer_writer.h"

#include <chrono>
#include <string>

namespace hubora {
namespace {

// A client that keeps sending after its answer gets this much time and this many bytes read
// before the close; then its connection ends whatever it sends.
constexpr std::size_t kDrainLimit = 256 * 1024;
constexpr std::chrono::milliseconds kDrainTime{1000};

// Bodies up to this size go out in one send with their head: copying them costs less than the
// second system call. Larger ones follow the head in a send of their own.
constexpr std::size_t kJoinedSendLimit = 16 * 1024;

std::size_t joinedSize(std::string_view body) {
    return body.size() <= kJoinedSendLimit ? body.size() : 0;
}

void appendField(std::string& head, std::string_view name, std::string_view value) {
    if (!value.empty())
        head.append(name).append(": ").append(value).append("\r\n");
}

// Closes a connection after its answer, draining unread request bytes briefly first.
void closeAfterAnswer(net::Socket& socket, Unread unread) {
    if (unread == Unread::Possible && net::pendingBytes(socket) > 0) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + kDrainTime;
        net::shutdownSend(socket);
        char buf[4096];
        std::size_t drained = 0;
        while (drained < kDrainLimit) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= std::chrono::milliseconds::zero())
                break;
            net::setTimeouts(socket, left, left);
            const long n = net::receive(socket, buf, sizeof buf);
            if (n <= 0)
                break;
            drained += static_cast<std::size_t>(n);
        }
    }
    socket.close();
}

} // namespace

std::string answerHead(const Answer& answer, std::string_view echoOrigin) {
    const std::string_view origin = answer.allowOrigin == AllowOrigin::Any ? "*" : echoOrigin;
    const std::string_view body = answer.body.bytes();
    std::string head;
    // One allocation, with room for a body that joins the head in its send.
    head.reserve(200 + answer.status.size() + answer.contentType.size() + origin.size() +
                 answer.cacheControl.size() + answer.securityPolicy.size() +
                 answer.entityTag.size() + answer.moreFields.size() + joinedSize(body));
    head.append("HTTP/1.1 ").append(answer.status).append("\r\n");
    // A 304 describes the document the client already has: a type or a length of its own would
    // misstate that document's.
    const bool notModified = answer.status == status::kNotModified;
    if (!notModified)
        appendField(head, "Content-Type", answer.contentType);
    if (answer.allowOrigin != AllowOrigin::None)
        head.append("Access-Control-Allow-Origin: ").append(origin).append("\r\n");
    appendField(head, "Cache-Control", answer.cacheControl);
    appendField(head, "Content-Security-Policy", answer.securityPolicy);
    if (answer.noSniff)
        head.append("X-Content-Type-Options: nosniff\r\n");
    appendField(head, "ETag", answer.entityTag);
    if (!answer.entityTag.empty() && answer.allowOrigin != AllowOrigin::None)
        head.append("Access-Control-Expose-Headers: ETag\r\n");
    head.append(answer.moreFields);
    if (!notModified)
        head.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
    head.append("Connection: close\r\n\r\n");
    return head;
}

void writeAnswer(net::Socket& socket, const Answer& answer, std::string_view echoOrigin,
                 Unread unread) {
    std::string head = answerHead(answer, echoOrigin);
    const std::string_view body = answer.body.bytes();
    if (joinedSize(body) == body.size()) {
        head.append(body);
        net::sendAll(socket, head);
    } else if (net::sendAll(socket, head, true)) {
        net::sendAll(socket, body);
    }
    closeAfterAnswer(socket, unread);
}

} // namespace hubora
