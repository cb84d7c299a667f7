// The real process table with children this test starts for itself: a kill by name ends the
// largest of them and nothing else.
#include "support/test_children.h"
#include "telemetry/process_list.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

TEST(SystemProcesses, KillByNameEndsOnlyTheLargestCandidate) {
    const std::string stem = uniqueChildStem();
    const auto small = startTestChild(stem, "s", 1);
    const auto large = startTestChild(stem, "l", 48);
    ASSERT_TRUE(small && large);
    ProcessTable& table = systemProcessTable();
    // Upper case, spaces and the extension are all forgiven.
    std::string target = " " + stem + ".EXE ";
    for (char& c : target)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const NameKill result = killByName(table, target);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.name, large->name);
    EXPECT_TRUE(waitUntilGone(large->pid));
    EXPECT_TRUE(isListed(small->pid));
    EXPECT_EQ(killById(table, std::to_string(small->pid)), KillStatus::Ok);
    EXPECT_TRUE(waitUntilGone(small->pid));
    endTestChild(small);
    endTestChild(large);
}

TEST(SystemProcesses, TableKnowsProcessorsMemoryAndItself) {
    ProcessTable& table = systemProcessTable();
    EXPECT_GE(table.processorCount(), 1u);
    const MemoryStatus memory = table.memory();
    EXPECT_GT(memory.total, 0u);
    EXPECT_LE(memory.available, memory.total);
    const auto self = table.selfId();
    const auto all = table.read();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const ProcessSample& p) {
        return p.pid == self && !p.name.empty() && p.workingSet > 0;
    }));
    // The agent's own process is never a candidate, whatever it is called.
    EXPECT_EQ(killById(table, std::to_string(self)), KillStatus::Protected);
}

} // namespace
} // namespace hubora::test
