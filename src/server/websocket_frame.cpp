#include "server/websocket_frame.h"

#include <cstdint>

namespace hubora {
namespace {

constexpr unsigned char kFinal = 0x80;
constexpr unsigned char kText = 0x1;
constexpr unsigned char kClose = 0x8;
constexpr unsigned char kPing = 0x9;

void appendBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string textFrame(std::string_view payload) {
    std::string frame;
    frame.reserve(payload.size() + 10);
    frame += static_cast<char>(kFinal | kText);
    const std::uint64_t size = payload.size();
    if (size < 126) {
        frame += static_cast<char>(size);
    } else if (size <= 0xFFFF) {
        frame += static_cast<char>(126);
        appendBigEndian(frame, size, 2);
    } else {
        frame += static_cast<char>(127);
        appendBigEndian(frame, size, 8);
    }
    frame += payload;
    return frame;
}

std::string closeFrame() {
    return std::string{static_cast<char>(kFinal | kClose), '\0'};
}

std::string pingFrame(std::string_view payload) {
    std::string frame{static_cast<char>(kFinal | kPing), static_cast<char>(payload.size())};
    return frame.append(payload);
}

} // namespace hubora
