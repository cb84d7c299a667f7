#pragma once
// The heaviest processes and ending one of them: the rules, apart from reading the system. The
// system side is the ProcessTable port, so everything here runs on a table a test makes up.

#include "platform/process_table.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

// How long the processor time of every process is watched for a listing.
inline constexpr std::chrono::milliseconds kCpuWindow{220};

struct ProcessItem {
    std::uint32_t pid = 0;
    std::string name;
    float cpu = 0; // percent of the whole machine, 0-100
    std::uint64_t mem = 0;
};

enum class SortKey { Memory, Cpu };

// System processes and the agent itself: listed never, ended never. Compared in lower case.
bool isProtectedName(std::string_view name);

// Processor time used within the window as a share of all processors, clamped to 0-100.
float cpuShare(std::uint64_t usedNs, std::chrono::nanoseconds window, std::uint32_t processors);

// One item per process of `after`, with its processor time since `before` (a process that
// started within the window used all its time there). Ids up to 4, nameless and protected
// processes and the agent itself are left out; the table's order is kept.
std::vector<ProcessItem> buildItems(const std::vector<ProcessSample>& before,
                                    const std::vector<ProcessSample>& after,
                                    std::chrono::nanoseconds window, std::uint32_t processors,
                                    std::uint32_t selfId);

// The `by` and `limit` parameters: "cpu" exactly sorts by processor, anything else by memory;
// 7 when missing or not a number, then clamped to 1-20.
SortKey sortKeyFrom(const std::optional<std::string>& by);
std::size_t limitFrom(const std::optional<std::string>& limit);

// Largest first; equal keys keep the table's order.
void sortAndCut(std::vector<ProcessItem>& items, SortKey key, std::size_t limit);

// The first `limit` processes by `key`, their processor shares watched over kCpuWindow.
std::vector<ProcessItem> sampleProcesses(ProcessTable& table, SortKey key, std::size_t limit);

std::string renderListing(const MemoryStatus& memory, const std::vector<ProcessItem>& items);

// The name a kill by name looks for: lower case, trimmed, without trailing ".exe"s.
std::string killTarget(std::string_view name);

// The candidate with the largest working set whose base name contains the target; the first
// in table order on a tie. Protected processes and the agent are never candidates.
std::optional<ProcessSample> chooseByName(const std::vector<ProcessSample>& table,
                                          std::string_view target, std::uint32_t selfId);

struct NameKill {
    bool ok = false;
    std::string name; // as the table reports it; empty when nothing was chosen
};
NameKill killByName(ProcessTable& processes, std::string_view name);

enum class KillStatus { Ok, Failed, NotFound, Protected };
std::string_view statusWord(KillStatus status);
KillStatus killById(ProcessTable& processes, const std::optional<std::string>& pidText);

} // namespace hubora
