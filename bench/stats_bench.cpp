// One statistics tick on this machine and one snapshot rendering.
#include "platform/process_table.h"
#include "platform/system_info.h"
#include "telemetry/stats_collector.h"
#include "telemetry/stats_snapshot.h"

#include <benchmark/benchmark.h>

namespace hubora {
namespace {

// A collector with one subscriber whose texts are taken as they come.
struct Sampling {
    StatsHub hub;
    std::unique_ptr<SystemInfo> system = createSystemInfo();
    StatsCollector collector{hub, *system};
    TextReceiver receiver = subscribe();

    TextReceiver subscribe() {
        auto [sender, receiver] = makeTextChannel();
        hub.subscribe(std::move(sender));
        return std::move(receiver);
    }
    void tick() {
        collector.cycle();
        benchmark::DoNotOptimize(receiver.receive());
    }
};

// The ordinary tick: CPU, memory, interfaces, OS name, render, publish. Every 4th tick's process
// table and disk refresh is left out of the timing (measured below).
void BM_Tick(benchmark::State& state) {
    Sampling s;
    for (auto _ : state) {
        if (s.collector.ticks() % 4 == 0) {
            state.PauseTiming();
            s.tick();
            state.ResumeTiming();
        }
        s.tick();
    }
}
BENCHMARK(BM_Tick);

// Every 4th tick, with the whole process table and the disks.
void BM_TickWithProcessTableAndDisks(benchmark::State& state) {
    Sampling s;
    for (auto _ : state) {
        while (s.collector.ticks() % 4 != 0) {
            state.PauseTiming();
            s.tick();
            state.ResumeTiming();
        }
        s.tick();
    }
}
BENCHMARK(BM_TickWithProcessTableAndDisks);

void BM_ProcessTable(benchmark::State& state) {
    const auto system = createSystemInfo();
    const auto table = createSystemProcessTable(*system);
    std::size_t processes = 0;
    for (auto _ : state)
        processes = table->read().size();
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_ProcessTable);

StatsSnapshot typicalSnapshot() {
    StatsSnapshot s;
    s.cpuUsage = 17.352941f;
    s.cpuName = "AMD Ryzen 7 5800X 8-Core Processor";
    s.cpuCores = 16;
    s.cpuFreq = 3801;
    s.memTotal = 34282029056;
    s.memUsed = 17139617792;
    s.disks = {{"Windows", "C:\\", 999543627776, 312455430144},
               {"데이터", "D:\\", 2000381014016, 1203394772992}};
    s.networks = {{"이더넷", 98765432109, 1234567890},
                  {"Wi-Fi", 123456789, 98765432},
                  {"vEthernet (WSL)", 4567890, 1234567}};
    s.uptime = 345678;
    s.osVersion = "Windows 11 Pro";
    s.hostName = "DESKTOP-4F2K9QX";
    s.localIp = "192.168.0.17";
    s.processCount = 287;
    return s;
}

void BM_RenderSnapshot(benchmark::State& state) {
    const StatsSnapshot snapshot = typicalSnapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderSnapshot(snapshot));
}
BENCHMARK(BM_RenderSnapshot);

} // namespace
} // namespace hubora
