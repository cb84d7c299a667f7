#include "telemetry/process_routes.h"

#include "core/json_writer.h"
#include "server/answers.h"
#include "telemetry/process_list.h"

#include <thread>

namespace hubora {
namespace {

// {"ok":…,"name":…} or {"ok":…,"status":…}
std::string killAnswer(bool ok, std::string_view told, std::string_view text) {
    std::string out;
    JsonObject(out).member("ok", ok).member(told, text);
    return out;
}

} // namespace

void handleProcesses(ApiRequest& req, Agent& agent) {
    const SortKey key = sortKeyFrom(req.param("by"));
    const std::size_t limit = limitFrom(req.param("limit"));
    ProcessTable& table = agent.processes;
    const auto before = table.read();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kCpuWindow);
    const auto after = table.read();
    // The window actually watched, which a busy machine may stretch beyond the pause.
    const auto window = std::chrono::steady_clock::now() - start;
    const MemoryStatus memory = table.memory();
    auto items = buildItems(before, after, window, table.processorCount(), table.selfId());
    sortAndCut(items, key, limit);
    answerJson(req, status::kOk, renderListing(memory, items));
}

void handleKill(ApiRequest& req, Agent& agent) {
    if (const auto name = req.param("name")) {
        const NameKill result = killByName(agent.processes, *name);
        answerJson(req, status::kOk, killAnswer(result.ok, "name", result.name));
        return;
    }
    const KillStatus result = killById(agent.processes, req.param("pid"));
    answerJson(req, status::kOk,
               killAnswer(result == KillStatus::Ok, "status", statusWord(result)));
}

} // namespace hubora
