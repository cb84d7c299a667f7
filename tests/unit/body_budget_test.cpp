#include "server/body_budget.h"

#include <gtest/gtest.h>

#include <thread>

namespace hubora {
namespace {

using namespace std::chrono_literals;
using Clock = BodyBudget::Clock;

TEST(BodyBudgetTest, BodiesTakeTurnsWithinTheCapacity) {
    BodyBudget budget(100);
    auto first = budget.reserve(60, Clock::now());
    ASSERT_TRUE(first);
    // No room before the deadline: refused, nothing held.
    EXPECT_FALSE(budget.reserve(50, Clock::now() + 50ms));
    EXPECT_EQ(budget.inUse(), 60u);
    // A body that waits gets in as soon as the first is done.
    std::optional<BodyBudget::Share> second;
    std::thread waiter([&] {
        if (auto share = budget.reserve(50, Clock::now() + 10s))
            second.emplace(std::move(*share));
    });
    std::this_thread::sleep_for(50ms);
    first.reset();
    waiter.join();
    EXPECT_TRUE(second);
    EXPECT_EQ(budget.inUse(), 50u);
    second.reset();
    EXPECT_EQ(budget.inUse(), 0u);
    // More than the whole budget still gets in, alone.
    EXPECT_TRUE(budget.reserve(1000, Clock::now()));
}

} // namespace
} // namespace hubora
