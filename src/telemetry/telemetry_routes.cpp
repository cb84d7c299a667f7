#include "telemetry/telemetry_routes.h"

#include "core/json_writer.h"
#include "telemetry/process_list.h"

namespace hubora {
namespace {

// {"ok":…,"name":…} or {"ok":…,"status":…}
std::string killAnswer(bool ok, JsonName told, std::string_view text) {
    std::string out;
    JsonObject(out).member("ok", ok).member(told, text);
    return out;
}

} // namespace

Answer handleProcesses(ApiRequest& req, Agent& agent) {
    const auto items = sampleProcesses(agent.processes, sortKeyFrom(req.param("by")),
                                       limitFrom(req.param("limit")));
    return jsonAnswer(status::kOk, renderListing(agent.processes.memory(), items));
}

Answer handleKill(ApiRequest& req, Agent& agent) {
    if (const auto name = req.param("name")) {
        const NameKill result = killByName(agent.processes, *name);
        return jsonAnswer(status::kOk, killAnswer(result.ok, "name", result.name));
    }
    const KillStatus result = killById(agent.processes, req.param("pid"));
    return jsonAnswer(status::kOk,
                      killAnswer(result == KillStatus::Ok, "status", statusWord(result)));
}

} // namespace hubora
