// The real collector of this platform, read on this machine: figures must be plausible.
#include "platform/system_info.h"
#include "support/test_children.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hubora {
namespace {

TEST(SystemInfoTest, ReadsPlausibleFiguresOfThisMachine) {
    const auto system = createSystemInfo();
    const auto before = system->cpuTimes();
    ASSERT_TRUE(before);
    EXPECT_GT(before->total, before->idle);
    const ProcessorInfo cpu = system->processor();
    EXPECT_GT(cpu.logicalCount, 0u);
    const MemoryStatus memory = system->memory();
    EXPECT_GT(memory.total, 0u);
    EXPECT_LE(memory.available, memory.total);
    for (const DiskVolume& disk : system->disks()) {
        EXPECT_FALSE(disk.mount.empty());
        EXPECT_LE(disk.available, disk.total);
    }
    EXPECT_GT(system->processCount(), 0u);
    EXPECT_GT(system->uptimeMilliseconds(), 0u);
    const float busy = busyPercent(before, system->cpuTimes());
    EXPECT_TRUE(busy >= 0.0f && busy <= 100.0f);
}

TEST(SystemInfoTest, TheProcessTableHoldsThisProcess) {
    const auto table = test::systemProcessTable().read();
    std::size_t named = 0;
    for (const ProcessSample& p : table)
        named += p.name.empty() ? 0 : 1;
    EXPECT_GT(named, 0u);
}

TEST(SystemInfoTest, BusyPercentBetweenTwoReadings) {
    EXPECT_EQ(busyPercent(CpuTimes{100, 200}, CpuTimes{150, 400}), 75.0f);
    EXPECT_EQ(busyPercent(CpuTimes{100, 200}, CpuTimes{100, 200}), 0.0f);  // no time passed
    EXPECT_EQ(busyPercent(CpuTimes{100, 200}, CpuTimes{90, 300}), 100.0f); // idle went back
    EXPECT_TRUE(std::isnan(busyPercent(std::nullopt, CpuTimes{1, 2})));
}

} // namespace
} // namespace hubora
