// The connection table and the process token name the owner of the peer's end of a real
// loopback connection.
#include "platform/peer_user.h"

#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

struct Pair {
    net::Socket client;
    net::Connection accepted;
};

// A connection whose client has sent its first byte, as a request's has by the time it is
// checked (Wine lists the owner of an end only once its process has used it).
Pair loopbackPair() {
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    Pair pair{connectTo(*net::localPort(*listener)), {}};
    EXPECT_TRUE(net::sendAll(pair.client, "x"));
    pair.accepted = net::connectionOf(std::move(*net::accept(*listener)));
    return pair;
}

TEST(PeerUserWin32Test, TheAgentsOwnConnectionsAreItsUsers) {
    const auto peers = createSystemPeerUser();
    for (int i = 0; i < 3; ++i) {
        Pair pair = loopbackPair();
        EXPECT_TRUE(peers->sameUser(*pair.accepted.ends)) << i;
    }
}

TEST(PeerUserWin32Test, APeerThatLetGoOfItsEndIsNobodys) {
    Pair pair = loopbackPair();
    pair.client.close();
    EXPECT_FALSE(createSystemPeerUser()->sameUser(*pair.accepted.ends));
}

// An end that no connection of the table has (the peer's port is the listener's own) is nobody's.
TEST(PeerUserWin32Test, EndsNoConnectionHasAreNobodys) {
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    net::ConnectionEnds ends{};
    ends.local.address = {127, 0, 0, 1};
    ends.local.port = *net::localPort(*listener);
    ends.peer = ends.local;
    EXPECT_FALSE(createSystemPeerUser()->sameUser(ends));
}

} // namespace
} // namespace hubora::test
