#include "server/page_frames.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr unsigned char kFinal = 0x80;
constexpr unsigned char kMasked = 0x80;
constexpr unsigned char kControl = 0x8;
constexpr unsigned char kClose = 0x8;
constexpr unsigned char kPing = 0x9;
constexpr unsigned char kPong = 0xA;
constexpr std::size_t kMaskSize = 4;
constexpr std::uint64_t kControlLimit = 125;

unsigned char byteAt(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

unsigned char opcodeOf(const std::string& frame) {
    return byteAt(frame, 0) & 0x0F;
}

// How many bytes the length field after the first two takes.
std::size_t lengthFieldSize(const std::string& frame) {
    const unsigned char shortLength = byteAt(frame, 1) & 0x7F;
    return shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0;
}

std::uint64_t payloadLength(const std::string& frame) {
    const std::size_t field = lengthFieldSize(frame);
    if (field == 0)
        return byteAt(frame, 1) & 0x7F;
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < field; ++i)
        length = length << 8 | byteAt(frame, 2 + i);
    return length;
}

} // namespace

void PageFrames::awaitPong(std::string payload) {
    awaited_ = std::move(payload);
    answered_ = false;
}

std::size_t PageFrames::expectedSize() const {
    if (frame_.size() < 2)
        return 2;
    if ((byteAt(frame_, 1) & kMasked) == 0)
        return 0;
    const std::size_t head = 2 + lengthFieldSize(frame_) + kMaskSize;
    if (frame_.size() < head)
        return head;
    const unsigned char opcode = opcodeOf(frame_);
    if ((opcode & kControl) == 0)
        return opcode <= 0x2 ? head : 0; // continuation, text, binary
    const bool known = opcode == kClose || opcode == kPing || opcode == kPong;
    const std::uint64_t length = payloadLength(frame_);
    if (!known || (byteAt(frame_, 0) & kFinal) == 0 || length > kControlLimit)
        return 0;
    return head + static_cast<std::size_t>(length);
}

bool PageFrames::take(std::string_view bytes) {
    while (!ended_ && !bytes.empty()) {
        if (skip_ > 0) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(skip_, bytes.size()));
            skip_ -= n;
            bytes.remove_prefix(n);
            continue;
        }
        const std::size_t size = expectedSize();
        if (size == 0) {
            ended_ = true;
            break;
        }
        const std::size_t n = std::min(size - frame_.size(), bytes.size());
        frame_.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        // A head may still reveal more to gather (its length field, its mask).
        if (frame_.size() == size && expectedSize() == size)
            ended_ = !finishFrame();
    }
    return !ended_;
}

// A whole frame head is in `frame_` (with the payload of a control frame).
bool PageFrames::finishFrame() {
    const unsigned char opcode = opcodeOf(frame_);
    const std::size_t head = 2 + lengthFieldSize(frame_) + kMaskSize;
    if ((opcode & kControl) == 0) {
        skip_ = payloadLength(frame_);
    } else if (opcode == kClose) {
        return false;
    } else if (opcode == kPong) {
        std::string payload = frame_.substr(head);
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>(payload[i] ^ frame_[head - kMaskSize + i % kMaskSize]);
        if (payload == awaited_)
            answered_ = true;
    }
    frame_.clear();
    return true;
}

} // namespace hubora
