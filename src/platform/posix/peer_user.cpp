// The peer's owner from the kernel's socket table (sock_diag): one exact look-up of the peer's
// end by its four-tuple, on a netlink socket each thread keeps open for its later requests.
#include "platform/peer_user.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace hubora {
namespace {

struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 body;
};

// The peer's end seen from its own side: its local address is our peer's, its remote ours.
DiagRequest lookUpPeerEnd(const net::ConnectionEnds& ends, std::uint32_t sequence) {
    DiagRequest req{};
    req.header.nlmsg_len = sizeof req;
    req.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    req.header.nlmsg_flags = NLM_F_REQUEST;
    req.header.nlmsg_seq = sequence;
    req.body.sdiag_family = ends.ipv6 ? AF_INET6 : AF_INET;
    req.body.sdiag_protocol = IPPROTO_TCP;
    req.body.idiag_states = ~0u;
    req.body.id.idiag_sport = htons(ends.peer.port);
    req.body.id.idiag_dport = htons(ends.local.port);
    const std::size_t size = ends.ipv6 ? 16 : 4;
    std::memcpy(req.body.id.idiag_src, ends.peer.address.data(), size);
    std::memcpy(req.body.id.idiag_dst, ends.local.address.data(), size);
    req.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    req.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return req;
}

// The kernel answers a single look-up while it handles the send, so the reply is waiting when
// the send returns and is read without a wait.
class DiagSocket {
public:
    DiagSocket() : fd_(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)) {}
    ~DiagSocket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    DiagSocket(const DiagSocket&) = delete;
    DiagSocket& operator=(const DiagSocket&) = delete;

    // The owner's uid of the peer's end, when a process still holds that end.
    std::optional<uid_t> ownerOfPeerEnd(const net::ConnectionEnds& ends) {
        if (fd_ < 0)
            return std::nullopt;
        const DiagRequest req = lookUpPeerEnd(ends, ++sequence_);
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        if (::sendto(fd_, &req, sizeof req, 0, reinterpret_cast<const sockaddr*>(&kernel),
                     sizeof kernel) != static_cast<ssize_t>(sizeof req))
            return std::nullopt;
        // A reply left behind by an earlier failure is passed over.
        alignas(nlmsghdr) char reply[2048];
        for (;;) {
            const ssize_t n = ::recv(fd_, reply, sizeof reply, MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < static_cast<ssize_t>(sizeof(nlmsghdr)))
                return std::nullopt;
            const auto* header = reinterpret_cast<const nlmsghdr*>(reply);
            if (header->nlmsg_seq == req.header.nlmsg_seq)
                return ownerIn(header, static_cast<std::size_t>(n), req);
        }
    }

private:
    static std::optional<uid_t> ownerIn(const nlmsghdr* header, std::size_t size,
                                        const DiagRequest& req) {
        if (header->nlmsg_len > size || header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
            header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
            return std::nullopt; // NLMSG_ERROR: no such connection
        const auto* msg = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
        // An end no process holds any more (closed, or only waiting out its time) is listed
        // without an inode and with uid 0, which must never pass for root's.
        if (msg->idiag_inode == 0 || msg->id.idiag_sport != req.body.id.idiag_sport ||
            msg->id.idiag_dport != req.body.id.idiag_dport)
            return std::nullopt;
        return static_cast<uid_t>(msg->idiag_uid);
    }

    int fd_;
    std::uint32_t sequence_ = 0;
};

class SockDiagPeerUser final : public PeerUser {
public:
    bool sameUser(const net::ConnectionEnds& connection) override {
        thread_local DiagSocket diag;
        const auto owner = diag.ownerOfPeerEnd(connection);
        return owner && *owner == ownUid_;
    }

private:
    const uid_t ownUid_ = ::geteuid();
};

} // namespace

std::unique_ptr<PeerUser> createSystemPeerUser() {
    return std::make_unique<SockDiagPeerUser>();
}

} // namespace hubora
