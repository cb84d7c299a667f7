#pragma once
// Reads a request head to the empty line that ends it, within a size bound and one deadline for
// the whole head, so a slow client cannot stretch it read by read.

#include "platform/net.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace hubora {

inline constexpr std::size_t kHeadLimit = 16384;

struct HeadRead {
    enum class End {
        Complete,   // the empty line arrived
        PeerClosed, // the peer stopped sending first: what arrived is all there will be
        TooLarge,   // kHeadLimit bytes without the empty line
        Silent,     // the deadline passed, or the connection failed
        NotYet,     // nothing within the grace period; nothing was read
    };
    End end = End::Silent;
    std::string bytes;        // everything read (body bytes after the head included); empty when
                              // Silent
    std::size_t headSize = 0; // up to and including the empty line; all of `bytes` otherwise
    // The last read asked for more than had arrived, so it took everything there was by then.
    bool tookAll = false;
};

// The socket's receive time-out must already be `timeout` (set with the send time-out, which is
// kept); it is shortened for later reads so the whole head fits the deadline. Bytes already there
// are taken without any wait; with a `grace`, a connection that stays silent through it is NotYet.
HeadRead readHead(const net::Socket& socket, std::chrono::milliseconds timeout,
                  std::chrono::milliseconds sendTimeout,
                  std::optional<std::chrono::milliseconds> grace = std::nullopt);

} // namespace hubora
