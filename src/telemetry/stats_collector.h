#pragma once
// The statistics sampler: while a stream listens it samples the machine about every 1.5 s,
// renders one snapshot text and publishes it through the hub; while nobody listens it sleeps
// until a stream subscribes, so an idle agent is never woken for it.

#include "platform/system_info.h"
#include "server/stats_hub.h"
#include "telemetry/stats_snapshot.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

class StatsCollector {
public:
    static constexpr std::chrono::milliseconds kCycle{1500};
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    // Takes the first readings: process count, processor, and the processor-time baseline
    // that the first snapshot's load is measured from; host name and local IP, once.
    StatsCollector(StatsHub& hub, SystemInfo& system);

    // One turn of the loop; returns the pause before the next, or nothing when nobody listens.
    std::optional<std::chrono::milliseconds> cycle();
    // Turns the loop for ever, pausing through `sleep` and waiting for a subscriber whenever
    // nobody listens.
    [[noreturn]] void run(const Sleep& sleep);

    // Sampling ticks since the subscriber count last rose from zero.
    std::uint32_t ticks() const { return tick_; }

private:
    StatsSnapshot sample();

    StatsHub& hub_;
    SystemInfo& system_;
    std::optional<CpuTimes> cpuTimes_;
    ProcessorInfo processor_;
    std::size_t processCount_ = 0;
    std::vector<DiskInfo> disks_;
    std::string hostName_;
    std::string localIp_;
    std::uint32_t tick_ = 0;
};

// Start-up step 2: the sampler on a detached thread of its own, for the life of the process.
void startStatsCollector(StatsHub& hub, SystemInfo& system);

} // namespace hubora
