#include "shell/tray_event_sender.h"

#include <gtest/gtest.h>

#include <vector>

namespace hubora {
namespace {

TEST(TrayEventSenderTest, PostsOnlyOnceStoredAndKeepsTheFirstSender) {
    TrayEventSender sender;
    EXPECT_FALSE(sender.post(kEndAgent));

    std::vector<std::uint8_t> first, second;
    sender.store([&](std::uint8_t e) {
        first.push_back(e);
        return true;
    });
    sender.store([&](std::uint8_t e) {
        second.push_back(e);
        return true;
    });
    EXPECT_TRUE(sender.post(kShowIcon));
    EXPECT_TRUE(sender.post(kHideIcon));
    EXPECT_EQ(first, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_TRUE(second.empty());
}

} // namespace
} // namespace hubora
