#include "server/answers.h"

#include <chrono>
#include <string>

namespace hubora {
namespace {

constexpr std::size_t kDrainLimit = 256 * 1024;
constexpr std::chrono::milliseconds kDrainWait{500};

// Bodies up to this size go out in one send with their head: copying them costs less than the
// second system call. Larger ones follow the head in a send of their own.
constexpr std::size_t kJoinedSendLimit = 16 * 1024;

std::string lengthLine(std::size_t n) { return "Content-Length: " + std::to_string(n) + "\r\n"; }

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
        net::shutdownSend(socket);
        net::setTimeouts(socket, kDrainWait, kDrainWait);
        char buf[4096];
        std::size_t drained = 0;
        long n;
        while (drained < kDrainLimit && (n = net::receive(socket, buf, sizeof buf)) > 0)
            drained += static_cast<std::size_t>(n);
    }
    socket.close();
}

void writeJsonAnswer(net::Socket& socket, std::string_view status, std::string_view echoOrigin,
                     std::string_view body) {
    std::string text;
    text.reserve(160 + body.size());
    text.append("HTTP/1.1 ").append(status).append("\r\n");
    text.append("Content-Type: application/json; charset=utf-8\r\n");
    text.append("Access-Control-Allow-Origin: ").append(echoOrigin).append("\r\n");
    text.append(lengthLine(body.size()));
    text.append("Connection: close\r\n\r\n");
    text.append(body);
    net::sendAll(socket, text);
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
                       std::string_view cacheControl, std::string_view bytes) {
    std::string head = "HTTP/1.1 200 OK\r\n";
    head.append("Content-Type: ").append(contentType).append("\r\n");
    head.append("Cache-Control: ").append(cacheControl).append("\r\n");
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
