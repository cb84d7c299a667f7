#include "server/stats_hub.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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

TEST(StatsHubTest, AWaitForASubscriberEndsOnceOneRegisters) {
    StatsHub hub;
    std::thread waiter([&] { hub.waitForSubscriber(); });
    auto [sender, receiver] = makeTextChannel();
    hub.subscribe(std::move(sender));
    waiter.join();
    hub.waitForSubscriber(); // one is registered: no wait at all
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

TEST(StatsHubTest, AReceiverTooFarBehindIsLetGo) {
    StatsHub hub;
    auto [sender, receiver] = makeTextChannel(3);
    hub.subscribe(std::move(sender));
    for (int i = 0; i < 4; ++i)
        hub.publish(std::to_string(i));
    EXPECT_EQ(hub.subscriberCount(), 0u);
    for (int i = 0; i < 3; ++i) // what was queued still arrives, then the end
        EXPECT_EQ(receiver.receive(), std::to_string(i));
    EXPECT_EQ(receiver.receive(), std::nullopt);
}

// Streams come and go while the sampler publishes: every live stream sees the texts in order,
// gone ones are dropped, nothing is lost or torn.
TEST(StatsHubTest, SubscribePublishAndLeaveConcurrently) {
    StatsHub hub;
    constexpr int kTexts = 300;
    std::thread publisher([&] {
        for (int i = 0; i < kTexts; ++i)
            hub.publish(std::to_string(i));
    });
    std::vector<std::thread> streams;
    for (int s = 0; s < 8; ++s) {
        streams.emplace_back([&, s] {
            // Every text posted after subscribing is at least the latest one seen before it
            // (that one may still be on its way); which ones queue up meanwhile is the
            // scheduler's business.
            const std::string before = hub.latest();
            int last = before.empty() ? -1 : std::stoi(before) - 1;
            auto [sender, receiver] = makeTextChannel();
            hub.subscribe(std::move(sender));
            if (hub.latest() == std::to_string(kTexts - 1))
                return; // the last text may have been posted before this stream joined
            // Odd streams leave early; even ones read to the last text.
            for (int n = 0; s % 2 == 0 || n < 20; ++n) {
                const auto text = receiver.receive();
                ASSERT_TRUE(text);
                const int value = std::stoi(*text);
                EXPECT_GT(value, last);
                last = value;
                if (last == kTexts - 1)
                    break;
            }
        });
    }
    publisher.join();
    for (auto& t : streams)
        t.join();
    EXPECT_EQ(hub.latest(), std::to_string(kTexts - 1));
    hub.publish("after");
    EXPECT_EQ(hub.subscriberCount(), 0u); // every stream has gone by now
}

} // namespace
} // namespace hubora
