#include "control/clean_up.h"

#include "core/json_writer.h"
#include "platform/folder_walk.h"

#include <thread>

namespace hubora {
namespace {

// Files more than six folders below the temporary folder are left alone, and so is anything a
// running program may still use: sockets, pipes, files it holds open or wrote within a day.
constexpr WalkRules kTempWalk{
    .depthLimit = 7, .deleteLinks = false, .idleFor = std::chrono::hours(24)};

constexpr std::string_view kDefaultTargets = "temp,recycle";

std::uint64_t usedMemory(ProcessTable& processes) {
    const MemoryStatus memory = processes.memory();
    return memory.total > memory.available ? memory.total - memory.available : 0;
}

// An unknown temporary folder must not turn into the working folder.
std::uint64_t measureTemp(Desktop& desktop) {
    const auto folder = desktop.tempFolder();
    return folder.empty() ? 0 : measureFolder(folder, kTempWalk);
}

std::uint64_t deleteTemp(Desktop& desktop) {
    const auto folder = desktop.tempFolder();
    return folder.empty() ? 0 : deleteUnder(folder, kTempWalk);
}

} // namespace

CleanScan scanForCleanUp(Desktop& desktop) {
    return {measureTemp(desktop), desktop.recycleBinBytes()};
}

CleanTargets cleanTargetsFrom(const std::optional<std::string>& text) {
    const std::string_view words = text ? std::string_view(*text) : kDefaultTargets;
    const auto has = [&](std::string_view word) { return words.find(word) != words.npos; };
    return {has("temp"), has("recycle"), has("dns"), has("memory")};
}

CleanResult runCleanUp(Desktop& desktop, ProcessTable& processes, const CleanTargets& targets,
                       std::chrono::milliseconds settle) {
    CleanResult result;
    if (targets.temp)
        result.freed = deleteTemp(desktop);
    if (targets.recycle) {
        // Counted as measured before, whether or not emptying then succeeds.
        result.freed += desktop.recycleBinBytes();
        desktop.emptyRecycleBin();
    }
    if (targets.dns)
        desktop.flushDnsCache();
    if (targets.memory) {
        result.memBefore = usedMemory(processes);
        desktop.trimWorkingSets();
        std::this_thread::sleep_for(settle);
        result.memAfter = usedMemory(processes);
    }
    return result;
}

std::string renderScan(const CleanScan& scan) {
    std::string out;
    JsonObject(out).member("temp", scan.temp).member("recycle", scan.recycle);
    return out;
}

std::string renderCleanResult(const CleanResult& result) {
    std::string out;
    JsonObject(out)
        .member("freed", result.freed)
        .member("memBefore", result.memBefore)
        .member("memAfter", result.memAfter);
    return out;
}

} // namespace hubora
