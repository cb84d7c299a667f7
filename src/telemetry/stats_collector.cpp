#include "telemetry/stats_collector.h"

#include "core/text.h"
#include "core/thread_start.h"
#include "telemetry/os_version.h"

#include <memory>
#include <thread>

namespace hubora {
namespace {

constexpr std::uint32_t kSlowFactsEvery = 4; // process table and disks, every 4th tick

std::vector<DiskInfo> toDiskInfos(const std::vector<DiskVolume>& volumes) {
    std::vector<DiskInfo> out;
    out.reserve(volumes.size());
    for (const DiskVolume& v : volumes)
        out.push_back({v.label, v.mount, v.total, v.available});
    return out;
}

std::vector<NetworkInfo> toNetworkInfos(const std::vector<InterfaceCounters>& interfaces) {
    std::vector<NetworkInfo> out;
    out.reserve(interfaces.size());
    for (const InterfaceCounters& i : interfaces)
        out.push_back({i.name, i.received, i.transmitted});
    return out;
}

} // namespace

StatsCollector::StatsCollector(StatsHub& hub, SystemInfo& system)
    : hub_(hub), system_(system), cpuTimes_(system.cpuTimes()), processor_(system.processor()),
      processCount_(system.processCount()), hostName_(system.hostName()),
      localIp_(system.localIp()) {
    processor_.brand = std::string(trim(processor_.brand));
}

std::optional<std::chrono::milliseconds> StatsCollector::cycle() {
    if (hub_.subscriberCount() == 0) {
        tick_ = 0;
        return std::nullopt;
    }
    hub_.publish(renderSnapshot(sample()));
    return kCycle;
}

StatsSnapshot StatsCollector::sample() {
    StatsSnapshot s;
    const auto now = system_.cpuTimes();
    s.cpuUsage = busyPercent(cpuTimes_, now);
    cpuTimes_ = now;
    const MemoryStatus memory = system_.memory();
    s.networks = toNetworkInfos(system_.interfaces());
    if (tick_ % kSlowFactsEvery == 0) {
        processCount_ = system_.processCount();
        disks_ = toDiskInfos(system_.disks());
    } else if (disks_.empty()) {
        disks_ = toDiskInfos(system_.disks());
    }
    ++tick_;

    s.cpuName = processor_.brand;
    s.cpuCores = processor_.logicalCount;
    s.cpuFreq = processor_.logicalCount ? processor_.frequencyMhz : 0;
    s.memTotal = memory.total;
    s.memUsed = memory.total > memory.available ? memory.total - memory.available : 0;
    s.disks = disks_;
    s.uptime = system_.uptimeMilliseconds() / 1000;
    s.osVersion = osVersionText(system_.osRelease());
    s.hostName = hostName_;
    s.localIp = localIp_;
    s.processCount = processCount_;
    return s;
}

void StatsCollector::run(const Sleep& sleep) {
    for (;;) {
        if (const auto pause = cycle())
            sleep(*pause);
        else
            hub_.waitForSubscriber();
    }
}

void startStatsCollector(StatsHub& hub, SystemInfo& system) {
    // Without the sampler the streams stay silent; everything else still works.
    (void)startThreadRetrying(
        [&hub, &system] {
            StatsCollector collector(hub, system);
            collector.run(
                [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
        },
        kLongLivedStartAttempts, kLongLivedStartPause);
}

} // namespace hubora
