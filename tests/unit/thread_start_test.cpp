// A thread the system cannot create refuses or retries the work; nothing ends the process.
#include "core/thread_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace hubora {
namespace {

using namespace std::chrono_literals;

TEST(ThreadStartTest, AFailedStartRefusesTheWorkAndReleasesWhatItHeld) {
    failNextThreadStarts(1);
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    bool ran = false;
    EXPECT_FALSE(tryStartThread([&ran, held = std::move(held)] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
    auto next = tryCreateThread([] {});
    ASSERT_TRUE(next.has_value()) << "only one start was to fail";
    next->join();
}

TEST(ThreadStartTest, AStartThatWorksRunsTheWork) {
    std::promise<void> done;
    EXPECT_TRUE(tryStartThread([&done] { done.set_value(); }));
    EXPECT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
}

TEST(ThreadStartTest, RetriesUntilAThreadComesOrTheAttemptsRunOut) {
    std::atomic<int> runs{0};
    const auto work = [&runs] { ++runs; };
    failNextThreadStarts(2);
    EXPECT_TRUE(startThreadRetrying(work, 3, 1ms));
    failNextThreadStarts(3);
    EXPECT_FALSE(startThreadRetrying(work, 3, 1ms));
    failNextThreadStarts(0);
    for (int i = 0; i < 500 && runs.load() < 1; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(runs.load(), 1);
}

} // namespace
} // namespace hubora
