// What asking the system for the peer's user costs each API request: one exact look-up of a
// live loopback connection, on the thread's kept netlink socket.
#include "platform/net.h"
#include "platform/peer_user.h"

#include <benchmark/benchmark.h>

namespace hubora {
namespace {

void BM_PeerUserLookUp(benchmark::State& state) {
    net::startup();
    auto listener = net::listenLoopback(0, 4);
    auto client = net::connectLoopback(*net::localPort(*listener));
    net::sendAll(*client, "x");
    const auto ends = net::connectionEnds(*net::accept(*listener));
    const auto peers = createSystemPeerUser();
    for (auto _ : state)
        benchmark::DoNotOptimize(peers->sameUser(*ends));
}
BENCHMARK(BM_PeerUserLookUp);

} // namespace
} // namespace hubora
