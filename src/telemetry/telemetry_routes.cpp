#include "telemetry/process_routes.h"

#include "core/json_text.h"
#include "server/answer.h"
#include "telemetry/process_list.h"

#include <thread>

namespace hubora {

Answer handleProcesses(ApiRequest& req, Agent& agent) {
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
    return jsonAnswer(status::kOk, renderListing(memory, items));
}

Answer handleKill(ApiRequest& req, Agent& agent) {
    if (const auto name = req.param("name")) {
        const NameKill result = killByName(agent.processes, *name);
        std::string body = result.ok ? R"({"ok":true,"name":)" : R"({"ok":false,"name":)";
        appendJsonString(body, result.name);
        return jsonAnswer(status::kOk, body + "}");
    }
    const KillStatus result = killById(agent.processes, req.param("pid"));
    std::string body =
        result == KillStatus::Ok ? R"({"ok":true,"status":")" : R"({"ok":false,"status":")";
    body.append(statusWord(result)).append("\"}");
    return jsonAnswer(status::kOk, std::move(body));
}

} // namespace hubora
