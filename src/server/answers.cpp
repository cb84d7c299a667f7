#include "server/answers.h"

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

constexpr std::string_view kImageOnlyPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; sandbox";

std::string lengthLine(std::size_t n) {
    return "Content-Length: " + std::to_string(n) + "\r\n";
}

void sendHeadAndBody(net::Socket& socket, std::string& head, std::string_view body) {
    if (body.size() <= kJoinedSendLimit) {
        head.append(body);
        net::sendAll(socket, head);
    } else if (net::sendAll(socket, head, true)) {
        net::sendAll(socket, body);
    }
}

} // namespace

void closeAfterAnswer(net::Socket& socket) {
    if (net::pendingBytes(socket) > 0) {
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

void writeJsonAnswer(net::Socket& socket, std::string_view status, std::string_view echoOrigin,
                     std::string_view body) {
    std::string head;
    head.reserve(160 + (body.size() <= kJoinedSendLimit ? body.size() : 0));
    head.append("HTTP/1.1 ").append(status).append("\r\n");
    head.append("Content-Type: application/json; charset=utf-8\r\n");
    head.append("Access-Control-Allow-Origin: ").append(echoOrigin).append("\r\n");
    head.append(lengthLine(body.size()));
    head.append("Connection: close\r\n\r\n");
    sendHeadAndBody(socket, head, body);
    closeAfterAnswer(socket);
}

void writePngAnswer(net::Socket& socket, std::string_view echoOrigin, std::string_view png) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    head.append("Access-Control-Allow-Origin: ").append(echoOrigin).append("\r\n");
    head.append("Cache-Control: max-age=86400\r\n");
    head.append(lengthLine(png.size()));
    head.append("Connection: close\r\n\r\n");
    sendHeadAndBody(socket, head, png);
    closeAfterAnswer(socket);
}

void writeStaticAnswer(net::Socket& socket, std::string_view contentType,
                       std::string_view cacheControl, std::string_view bytes,
                       std::string_view contentSecurityPolicy) {
    std::string head = "HTTP/1.1 200 OK\r\n";
    head.append("Content-Type: ").append(contentType).append("\r\n");
    head.append("Cache-Control: ").append(cacheControl).append("\r\n");
    if (!contentSecurityPolicy.empty())
        head.append("Content-Security-Policy: ").append(contentSecurityPolicy).append("\r\n");
    head.append(lengthLine(bytes.size()));
    head.append("Connection: close\r\n\r\n");
    sendHeadAndBody(socket, head, bytes);
    closeAfterAnswer(socket);
}

void writeImageAnswer(net::Socket& socket, std::string_view echoOrigin,
                      std::string_view contentType, std::string_view cacheControl,
                      std::string_view bytes) {
    std::string head = "HTTP/1.1 200 OK\r\n";
    head.append("Content-Type: ").append(contentType).append("\r\n");
    head.append("Access-Control-Allow-Origin: ").append(echoOrigin).append("\r\n");
    head.append("Cache-Control: ").append(cacheControl).append("\r\n");
    head.append("Content-Security-Policy: ").append(kImageOnlyPolicy).append("\r\n");
    head.append("X-Content-Type-Options: nosniff\r\n");
    head.append(lengthLine(bytes.size()));
    head.append("Connection: close\r\n\r\n");
    sendHeadAndBody(socket, head, bytes);
    closeAfterAnswer(socket);
}

void writePreflightAnswer(net::Socket& socket, std::string_view echoOrigin) {
    std::string text = "HTTP/1.1 204 No Content\r\n";
    text.append("Access-Control-Allow-Origin: ").append(echoOrigin).append("\r\n");
    text.append("Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n");
    text.append("Access-Control-Allow-Headers: Content-Type\r\n");
    text.append("Access-Control-Max-Age: 86400\r\n");
    text.append("Content-Length: 0\r\n");
    text.append("Connection: close\r\n\r\n");
    net::sendAll(socket, text);
    closeAfterAnswer(socket);
}

} // namespace hubora
