#include "telemetry/process_list.h"

#include "core/json_writer.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <thread>
#include <unordered_map>

namespace hubora {
namespace {

constexpr std::array<std::string_view, 16> kProtectedNames = {
    "system",       "system idle process", "csrss.exe",        "wininit.exe", "winlogon.exe",
    "services.exe", "lsass.exe",           "smss.exe",         "svchost.exe", "explorer.exe",
    "dwm.exe",      "fontdrvhost.exe",     "hubora-agent.exe", "registry",    "memory compression",
    "taskhostw.exe"};

// Where executables carry no extension the agent's own name has none either.
constexpr std::string_view kAgentBareName = "hubora-agent";

// The lowest id that can belong to an ordinary process (0 and 4 are the system's own).
constexpr std::uint32_t kFirstOrdinaryId = 5;

constexpr std::size_t kDefaultLimit = 7, kMaxLimit = 20;

std::string_view withoutExe(std::string_view name) {
    while (name.ends_with(".exe"))
        name.remove_suffix(4);
    return name;
}

bool untouchable(const ProcessSample& process, std::uint32_t selfId) {
    return process.pid == selfId || isProtectedName(process.name);
}

} // namespace

bool isProtectedName(std::string_view name) {
    const std::string lower = asciiLower(name);
    return lower == kAgentBareName || std::find(kProtectedNames.begin(), kProtectedNames.end(),
                                                lower) != kProtectedNames.end();
}

float cpuShare(std::uint64_t usedNs, std::chrono::nanoseconds window, std::uint32_t processors) {
    if (window.count() <= 0)
        return 0.0f;
    const double percent = static_cast<double>(usedNs) * 100.0 /
                           static_cast<double>(window.count()) / std::max(processors, 1u);
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

std::vector<ProcessItem> buildItems(const std::vector<ProcessSample>& before,
                                    const std::vector<ProcessSample>& after,
                                    std::chrono::nanoseconds window, std::uint32_t processors,
                                    std::uint32_t selfId) {
    std::unordered_map<std::uint32_t, std::uint64_t> earlier;
    for (const ProcessSample& p : before)
        earlier.emplace(p.pid, p.cpuTimeNs);
    std::vector<ProcessItem> items;
    for (const ProcessSample& p : after) {
        if (p.pid < kFirstOrdinaryId || p.name.empty() || untouchable(p, selfId))
            continue;
        const auto found = earlier.find(p.pid);
        const std::uint64_t start = found == earlier.end() ? 0 : found->second;
        const std::uint64_t used = p.cpuTimeNs > start ? p.cpuTimeNs - start : 0;
        items.push_back({p.pid, p.name, cpuShare(used, window, processors), p.workingSet});
    }
    return items;
}

SortKey sortKeyFrom(const std::optional<std::string>& by) {
    return by == "cpu" ? SortKey::Cpu : SortKey::Memory;
}

std::size_t limitFrom(const std::optional<std::string>& limit) {
    const auto number = limit ? parseUnsigned(*limit) : std::nullopt;
    if (!number)
        return kDefaultLimit;
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(*number, 1, kMaxLimit));
}

void sortAndCut(std::vector<ProcessItem>& items, SortKey key, std::size_t limit) {
    if (key == SortKey::Cpu)
        std::stable_sort(items.begin(), items.end(),
                         [](const ProcessItem& a, const ProcessItem& b) { return a.cpu > b.cpu; });
    else
        std::stable_sort(items.begin(), items.end(),
                         [](const ProcessItem& a, const ProcessItem& b) { return a.mem > b.mem; });
    if (items.size() > limit)
        items.resize(limit);
}

std::string renderListing(const MemoryStatus& memory, const std::vector<ProcessItem>& items) {
    const std::uint64_t used =
        memory.total > memory.available ? memory.total - memory.available : 0;
    std::string out;
    out.reserve(64 + 96 * items.size());
    JsonObject listing(out);
    listing.member("memTotal", memory.total).member("memUsed", used);
    {
        JsonArray procs = listing.array("procs");
        for (const ProcessItem& item : items)
            procs.object()
                .member("pid", item.pid)
                .member("name", item.name)
                .member("cpu", item.cpu)
                .member("mem", item.mem);
    }
    listing.close();
    return out;
}

std::string killTarget(std::string_view name) {
    const std::string lower = asciiLower(name);
    return std::string(withoutExe(trim(lower)));
}

std::optional<ProcessSample> chooseByName(const std::vector<ProcessSample>& table,
                                          std::string_view target, std::uint32_t selfId) {
    std::optional<ProcessSample> chosen;
    for (const ProcessSample& p : table) {
        const std::string lower = asciiLower(p.name);
        if (withoutExe(lower).find(target) == std::string_view::npos || untouchable(p, selfId))
            continue;
        if (!chosen || p.workingSet > chosen->workingSet)
            chosen = p;
    }
    return chosen;
}

NameKill killByName(ProcessTable& processes, std::string_view name) {
    const std::string target = killTarget(name);
    if (target.empty())
        return {};
    const auto chosen = chooseByName(processes.read(), target, processes.selfId());
    if (!chosen)
        return {};
    return {processes.terminate(chosen->pid), chosen->name};
}

std::string_view statusWord(KillStatus status) {
    constexpr std::array<std::string_view, 4> kWords = {"ok", "failed", "notfound", "protected"};
    return kWords[static_cast<std::size_t>(status)];
}

KillStatus killById(ProcessTable& processes, const std::optional<std::string>& pidText) {
    const auto pid = pidText ? parseUnsigned(*pidText) : std::nullopt;
    if (!pid || *pid > UINT32_MAX || *pid < kFirstOrdinaryId)
        return KillStatus::Protected;
    const auto table = processes.read();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const ProcessSample& p) { return p.pid == *pid; });
    if (found == table.end())
        return KillStatus::NotFound;
    if (untouchable(*found, processes.selfId()))
        return KillStatus::Protected;
    return processes.terminate(found->pid) ? KillStatus::Ok : KillStatus::Failed;
}

std::vector<ProcessItem> sampleProcesses(ProcessTable& table, SortKey key, std::size_t limit) {
    const auto before = table.read();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kCpuWindow);
    const auto after = table.read();
    // The window actually watched, which a busy machine may stretch beyond the pause.
    const auto window = std::chrono::steady_clock::now() - start;
    auto items = buildItems(before, after, window, table.processorCount(), table.selfId());
    sortAndCut(items, key, limit);
    return items;
}

} // namespace hubora
