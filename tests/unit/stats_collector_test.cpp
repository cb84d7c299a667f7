#include "telemetry/stats_collector.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

namespace hubora {
namespace {

using namespace std::chrono_literals;

// Counts every reading so the schedule can be checked; figures are scripted.
class FakeSystem final : public SystemInfo {
public:
    std::map<std::string, int> reads;
    std::vector<DiskVolume> volumes = {{"Local Disk", "C:\\", 100, 40}};
    std::uint64_t cpuTotal = 0, cpuIdle = 0;
    std::size_t processes = 10;

    std::optional<CpuTimes> cpuTimes() override {
        return count("cpu"), CpuTimes{cpuIdle, cpuTotal};
    }
    ProcessorInfo processor() override {
        count("processor");
        return {"  Fake CPU 3000 \t", 4, 3000};
    }
    MemoryStatus memory() override { return count("memory"), MemoryStatus{1000, 250}; }
    std::vector<DiskVolume> disks() override { return count("disks"), volumes; }
    std::vector<InterfaceCounters> interfaces() override {
        return count("interfaces"), std::vector<InterfaceCounters>{{"eth0", 5, 6}};
    }
    std::size_t processCount() override { return count("processes"), processes; }
    std::uint64_t uptimeMilliseconds() override { return count("uptime"), 59999; }
    OsRelease osRelease() override { return count("os"), OsRelease{"Windows 10 Pro", "22631"}; }
    std::string hostName() override { return count("host"), "desk"; }
    std::string localIp() override { return count("ip"), "10.0.0.2"; }

private:
    void count(const std::string& what) { ++reads[what]; }
};

class StatsCollectorTest : public ::testing::Test {
protected:
    void subscribe() {
        auto [sender, receiver] = makeTextChannel();
        hub.subscribe(std::move(sender));
        receivers.push_back(std::move(receiver));
    }
    nlohmann::json lastSnapshot() { return nlohmann::json::parse(hub.latest()); }

    StatsHub hub;
    FakeSystem system;
    std::vector<TextReceiver> receivers;
};

TEST_F(StatsCollectorTest, StartReadsTheOnceOnlyFactsAndIdlesWithoutSubscribers) {
    StatsCollector collector(hub, system);
    const std::map<std::string, int> atStart = {
        {"cpu", 1}, {"processor", 1}, {"processes", 1}, {"host", 1}, {"ip", 1}};
    EXPECT_EQ(system.reads, atStart);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(collector.cycle(), std::nullopt);
    EXPECT_EQ(system.reads, atStart); // idle touches no counter
    EXPECT_EQ(hub.latest(), "");
}

TEST_F(StatsCollectorTest, ProcessTableAndDisksEveryFourthTick) {
    StatsCollector collector(hub, system);
    subscribe();
    for (int tick = 0; tick < 9; ++tick)
        EXPECT_EQ(collector.cycle(), 1500ms);
    EXPECT_EQ(system.reads["processes"], 1 + 3); // ticks 0, 4, 8 after the start's reading
    EXPECT_EQ(system.reads["disks"], 3);
    EXPECT_EQ(system.reads["cpu"], 1 + 9);
    EXPECT_EQ(system.reads["memory"], 9);
    EXPECT_EQ(system.reads["interfaces"], 9);
    EXPECT_EQ(system.reads["os"], 9);
    EXPECT_EQ(system.reads["processor"], 1);
    EXPECT_EQ(system.reads["host"], 1);
    EXPECT_EQ(system.reads["ip"], 1);
    EXPECT_EQ(receivers[0].receive()->substr(0, 1), "{");
}

TEST_F(StatsCollectorTest, AnEmptyDiskListIsRebuiltEveryTick) {
    system.volumes.clear();
    StatsCollector collector(hub, system);
    subscribe();
    for (int tick = 0; tick < 5; ++tick)
        collector.cycle();
    EXPECT_EQ(system.reads["disks"], 5);
    EXPECT_EQ(lastSnapshot()["disks"], nlohmann::json::array());
}

TEST_F(StatsCollectorTest, IdleResetsTheTickCounter) {
    StatsCollector collector(hub, system);
    auto [sender, receiver] = makeTextChannel();
    hub.subscribe(std::move(sender));
    collector.cycle();
    collector.cycle();
    EXPECT_EQ(collector.ticks(), 2u);
    { auto gone = std::move(receiver); }
    collector.cycle(); // the post fails and the subscriber is dropped
    EXPECT_EQ(collector.cycle(), std::nullopt);
    EXPECT_EQ(collector.ticks(), 0u);
    const int processReads = system.reads["processes"];
    subscribe();
    collector.cycle(); // the first tick after idling refreshes the slow facts again
    EXPECT_EQ(system.reads["processes"], processReads + 1);
}

TEST_F(StatsCollectorTest, SnapshotCarriesTheReadings) {
    system.cpuTotal = 1000;
    system.cpuIdle = 1000;
    StatsCollector collector(hub, system);
    subscribe();
    system.cpuTotal = 2000;
    system.cpuIdle = 1250; // 75 % busy since the start's reading
    system.processes = 42;
    collector.cycle();
    EXPECT_EQ(hub.latest(),
              R"({"cpuUsage":75.0,"cpuName":"Fake CPU 3000","cpuCores":4,"cpuFreq":3000,)"
              R"("memTotal":1000,"memUsed":750,"disks":[{"name":"Local Disk","mount":"C:\\",)"
              R"("total":100,"available":40}],"networks":[{"name":"eth0","totalReceived":5,)"
              R"("totalTransmitted":6}],"uptime":59,"osVersion":"Windows 11 Pro",)"
              R"("hostName":"desk","localIp":"10.0.0.2","processCount":42})");
    EXPECT_EQ(receivers[0].receive(), hub.latest());
}

// Nobody listens at first: the loop waits for the subscriber another thread registers, touching
// nothing meanwhile, then samples and pauses as each cycle says.
TEST_F(StatsCollectorTest, RunWaitsForASubscriberThenPausesAsEachCycleSays) {
    StatsCollector collector(hub, system);
    const auto atStart = system.reads;
    std::vector<std::chrono::milliseconds> pauses;
    struct Stop {};
    const auto sleep = [&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        if (pauses.size() == 2)
            throw Stop{};
    };
    std::thread subscriber([&] { subscribe(); });
    EXPECT_THROW(collector.run(sleep), Stop);
    subscriber.join();
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{1500ms, 1500ms}));
    EXPECT_EQ(system.reads["memory"], 2);
    EXPECT_EQ(system.reads["cpu"], atStart.at("cpu") + 2);
}

} // namespace
} // namespace hubora
