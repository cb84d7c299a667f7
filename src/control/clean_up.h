#pragma once
// Reclaiming space and memory: the temporary folder, the recycle bin, the DNS cache and the
// working sets of all processes.

#include "platform/desktop.h"
#include "platform/process_table.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace hubora {

// How long trimmed processes are given before memory is read again.
inline constexpr std::chrono::milliseconds kTrimSettle{400};

struct CleanScan {
    std::uint64_t temp = 0;
    std::uint64_t recycle = 0;
};

struct CleanTargets {
    bool temp = false;
    bool recycle = false;
    bool dns = false;
    bool memory = false;
};

struct CleanResult {
    std::uint64_t freed = 0;
    std::uint64_t memBefore = 0; // 0 unless memory was trimmed
    std::uint64_t memAfter = 0;
};

CleanScan scanForCleanUp(Desktop& desktop);

// A target is chosen when its word occurs anywhere in the text; "temp,recycle" when missing.
CleanTargets cleanTargetsFrom(const std::optional<std::string>& text);

// Runs the chosen targets in a fixed order; every step swallows its own failures.
CleanResult runCleanUp(Desktop& desktop, ProcessTable& processes, const CleanTargets& targets,
                       std::chrono::milliseconds settle = kTrimSettle);

std::string renderScan(const CleanScan& scan);
std::string renderCleanResult(const CleanResult& result);

} // namespace hubora
