// The kernel's socket table names the owner of the peer's end of a real loopback connection.
#include "platform/peer_user.h"

#include "posix/other_user.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace hubora::test {
namespace {

struct Pair {
    net::Socket client;
    net::Connection accepted;
};

// A connection whose client has sent its first byte, as a request's has by the time it is
// checked.
Pair loopbackPair() {
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    Pair pair{connectTo(*net::localPort(*listener)), {}};
    EXPECT_TRUE(net::sendAll(pair.client, "x"));
    pair.accepted = net::connectionOf(std::move(*net::accept(*listener)));
    return pair;
}

TEST(PeerUserPosixTest, TheAgentsOwnConnectionsAreItsUsers) {
    const auto peers = createSystemPeerUser();
    // Many look-ups on one thread share its netlink socket; none may see another's reply.
    for (int i = 0; i < 200; ++i) {
        Pair pair = loopbackPair();
        ASSERT_TRUE(peers->sameUser(*pair.accepted.ends)) << i;
    }
    Pair fromAnotherThread = loopbackPair();
    bool same = false;
    std::thread([&] { same = peers->sameUser(*fromAnotherThread.accepted.ends); }).join();
    EXPECT_TRUE(same);
}

TEST(PeerUserPosixTest, AnIpv6LoopbackConnectionIsLookedUpToo) {
    const int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 addr{};
    addr.sin6_family = AF_INET6;
    addr.sin6_addr = in6addr_loopback;
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (listener >= 0)
            ::close(listener);
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    const net::Socket owned(listener);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const net::Socket client(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::connect(static_cast<int>(client.get()), reinterpret_cast<sockaddr*>(&addr), len),
              0);
    ASSERT_TRUE(net::sendAll(client, "x"));
    const net::Socket accepted(::accept(listener, nullptr, nullptr));
    EXPECT_TRUE(createSystemPeerUser()->sameUser(*net::connectionEnds(accepted)));
}

TEST(PeerUserPosixTest, APeerThatLetGoOfItsEndIsNobodysEvenForRoot) {
    // The kernel lists an end no process holds with uid 0; an agent run by root must not take
    // that for its own user.
    Pair pair = loopbackPair();
    pair.client.close();
    EXPECT_FALSE(createSystemPeerUser()->sameUser(*pair.accepted.ends));
}

TEST(PeerUserPosixTest, AnythingButATcpConnectionHasNoEndsToAskAbout) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    const net::Socket a(fds[0]), b(fds[1]);
    EXPECT_FALSE(net::connectionEnds(a).has_value());
    EXPECT_FALSE(net::connectionOf(net::Socket()).ends.has_value());
}

TEST(PeerUserPosixTest, AnotherUsersConnectionIsNotTheAgentsUser) {
    if (!canBecomeAnotherUser())
        GTEST_SKIP() << "only root can act as another user";
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    const auto peers = createSystemPeerUser();
    std::thread server([&] {
        if (!net::waitReadable(*listener, std::chrono::seconds(10)))
            return; // the child never connected: its answer tells
        auto accepted = net::accept(*listener);
        char byte;
        net::receive(*accepted, &byte, 1);
        net::sendAll(*accepted,
                     peers->sameUser(*net::connectionEnds(*accepted)) ? "same" : "other");
    });
    EXPECT_EQ(exchangeAs(kOtherUid, *net::localPort(*listener), "x"), "other");
    server.join();
}

} // namespace
} // namespace hubora::test
