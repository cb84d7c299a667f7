#include "telemetry/stats_hub.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora {
namespace {

TEST(StatsHubTest, PublishReachesLiveSubscribersAndDropsDeadOnes) {
    StatsHub hub;
    EXPECT_EQ(hub.latest(), "");
    auto [liveSender, live] = makeTextChannel();
    auto [deadSender, dead] = makeTextChannel();
    hub.subscribe(std::move(liveSender));
    hub.subscribe(std::move(deadSender));
    { auto gone = std::move(dead); } // the stream went away

    EXPECT_EQ(hub.subscriberCount(), 2u);
    hub.publish("{\"a\":1}");
    EXPECT_EQ(hub.subscriberCount(), 1u);
    EXPECT_EQ(hub.latest(), "{\"a\":1}");
    EXPECT_EQ(live.receive(), "{\"a\":1}");
}

TEST(StatsHubTest, ReceiverEndsWhenTheSenderIsDropped) {
    StatsHub hub;
    auto [sender, receiver] = makeTextChannel();
    hub.subscribe(std::move(sender));
    std::thread publisher([&] {
        for (int i = 0; i < 100; ++i)
            hub.publish(std::to_string(i));
    });
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(receiver.receive(), std::to_string(i));
    publisher.join();
    { StatsHub other; } // unrelated hubs do not interfere
    auto [s2, r2] = makeTextChannel();
    { auto drop = std::move(s2); }
    EXPECT_EQ(r2.receive(), std::nullopt);
}

} // namespace
} // namespace hubora
