#include "server/head_reader.h"

#include "server/request_head.h"

#include <string_view>

namespace hubora {

namespace {

// The first read: whatever is there at once, else a wait for the grace period (or, without one,
// the blocking read under the socket's own time-out).
long firstRead(const net::Socket& socket, char* buf, std::size_t len,
               std::optional<std::chrono::milliseconds> grace) {
    const long n = net::receiveNow(socket, buf, len);
    if (n != net::kNothingYet)
        return n;
    if (grace && (grace->count() == 0 || !net::waitReadable(socket, *grace)))
        return net::kNothingYet;
    return net::receive(socket, buf, len);
}

} // namespace

HeadRead readHead(const net::Socket& socket, std::chrono::milliseconds timeout,
                  std::chrono::milliseconds sendTimeout,
                  std::optional<std::chrono::milliseconds> grace) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    HeadRead read;
    read.bytes.resize(kHeadLimit);
    std::size_t have = 0;
    for (bool first = true;; first = false) {
        const std::size_t asked = kHeadLimit - have;
        long n;
        if (first) {
            n = firstRead(socket, read.bytes.data(), asked, grace);
            if (n == net::kNothingYet) {
                read.end = HeadRead::End::NotYet;
                read.bytes.clear();
                return read;
            }
        } else {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= std::chrono::milliseconds::zero())
                break;
            net::setTimeouts(socket, left, sendTimeout);
            n = net::receive(socket, read.bytes.data() + have, asked);
        }
        if (n < 0)
            break;
        if (n == 0) {
            read.end = HeadRead::End::PeerClosed;
            read.bytes.resize(have);
            read.headSize = have;
            return read;
        }
        const std::size_t from = have >= 3 ? have - 3 : 0;
        have += static_cast<std::size_t>(n);
        read.tookAll = static_cast<std::size_t>(n) < asked;
        const std::size_t end = findHeadEnd(std::string_view(read.bytes.data(), have), from);
        if (end != std::string_view::npos) {
            read.end = HeadRead::End::Complete;
            read.bytes.resize(have);
            read.headSize = end;
            return read;
        }
        if (have == kHeadLimit) {
            read.end = HeadRead::End::TooLarge;
            read.headSize = have;
            return read;
        }
    }
    read.end = HeadRead::End::Silent;
    read.bytes.clear();
    return read;
}

} // namespace hubora
