#include "core/exit_hooks.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(ExitHooksTest, HooksRunOnceInTheOrderAdded) {
    ExitHooks hooks;
    std::vector<int> ran;
    hooks.add([&] { ran.push_back(1); });
    // A hook may add another (or take locks) without deadlocking; that one runs on a later call.
    hooks.add([&] {
        ran.push_back(2);
        hooks.add([&] { ran.push_back(3); });
    });
    hooks.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    hooks.runAll();
    hooks.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace hubora
