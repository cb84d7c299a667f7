// The connection table and the process token name the owner of the peer's end of a real
// loopback connection.
#include "platform/peer_user.h"

#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

struct Pair {
    net::Socket client;
    net::Socket accepted;
};

// A connection whose client has sent its first byte, as a request's has by the time it is
// checked (Wine lists the owner of an end only once its process has used it).
Pair loopbackPair() {
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    Pair pair{connectTo(*net::localPort(*listener)), {}};
    EXPECT_TRUE(net::sendAll(pair.client, "x"));
    pair.accepted = std::move(*net::accept(*listener));
    return pair;
}

TEST(PeerUserWin32Test, TheAgentsOwnConnectionsAreItsUsers) {
    const auto peers = createSystemPeerUser();
    for (int i = 0; i < 3; ++i) {
        Pair pair = loopbackPair();
        EXPECT_TRUE(peers->sameUser(pair.accepted)) << i;
    }
}

TEST(PeerUserWin32Test, APeerThatLetGoOfItsEndIsNobodys) {
    Pair pair = loopbackPair();
    pair.client.close();
    EXPECT_FALSE(createSystemPeerUser()->sameUser(pair.accepted));
}

TEST(PeerUserWin32Test, ASocketWithoutAPeerIsNobodys) {
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    EXPECT_FALSE(createSystemPeerUser()->sameUser(*listener));
    EXPECT_FALSE(createSystemPeerUser()->sameUser(net::Socket()));
}

} // namespace
} // namespace hubora::test
