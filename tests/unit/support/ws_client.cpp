#include "support/ws_client.h"

#include <stdexcept>
#include <utility>

namespace hubora::test {

std::string upgradeRequest(std::string_view extra) {
    std::string req = "GET /v1/stats HTTP/1.1\r\n"
                      "Host: 127.0.0.1\r\n"
                      "Upgrade: websocket\r\n"
                      "Connection: Upgrade\r\n"
                      "Sec-WebSocket-Key: ";
    req += kSampleKey;
    req += "\r\nSec-WebSocket-Version: 13\r\n";
    req += extra;
    req += "\r\n";
    return req;
}

WsClient::WsClient(std::uint16_t port, std::string_view request) {
    auto s = net::connectLoopback(port);
    if (!s)
        throw std::runtime_error("cannot connect");
    socket_ = std::move(*s);
    net::sendAll(socket_, request);
}

bool WsClient::fill(std::size_t size, std::chrono::milliseconds timeout) {
    net::setTimeouts(socket_, timeout, timeout);
    char buf[4096];
    while (buffer_.size() < size) {
        const long n = net::receive(socket_, buf, sizeof buf);
        if (n <= 0)
            return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

std::string WsClient::readHead(std::chrono::milliseconds timeout) {
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill(buffer_.size() + 1, timeout))
            return {};
    }
    std::string head = buffer_.substr(0, end + 4);
    buffer_.erase(0, end + 4);
    return head;
}

std::optional<WsFrame> WsClient::readFrame(std::chrono::milliseconds timeout) {
    for (;;) {
        auto frame = readAnyFrame(timeout);
        if (!frame || (frame->first & 0x0F) != 0x9)
            return frame;
        // A client's frames are masked; the payload is short, as a ping's always is.
        const char mask[4] = {0x11, 0x22, 0x33, 0x44};
        std::string pong = {'\x8A', static_cast<char>(0x80 | frame->payload.size())};
        pong.append(mask, 4);
        for (std::size_t i = 0; i < frame->payload.size(); ++i)
            pong += static_cast<char>(frame->payload[i] ^ mask[i % 4]);
        net::sendAll(socket_, pong);
    }
}

std::optional<WsFrame> WsClient::readAnyFrame(std::chrono::milliseconds timeout) {
    if (!fill(2, timeout))
        return std::nullopt;
    WsFrame frame;
    frame.first = static_cast<std::uint8_t>(buffer_[0]);
    frame.masked = (static_cast<std::uint8_t>(buffer_[1]) & 0x80) != 0;
    std::uint64_t size = static_cast<std::uint8_t>(buffer_[1]) & 0x7F;
    std::size_t headSize = 2;
    if (size >= 126) {
        const std::size_t extra = size == 126 ? 2 : 8;
        if (!fill(2 + extra, timeout))
            return std::nullopt;
        size = 0;
        for (std::size_t i = 0; i < extra; ++i)
            size = size << 8 | static_cast<std::uint8_t>(buffer_[2 + i]);
        headSize += extra;
    }
    if (!fill(headSize + size, timeout))
        return std::nullopt;
    frame.payload = buffer_.substr(headSize, size);
    buffer_.erase(0, headSize + size);
    return frame;
}

std::string WsClient::readRest(std::chrono::milliseconds timeout) {
    fill(SIZE_MAX, timeout);
    return std::exchange(buffer_, {});
}

} // namespace hubora::test
