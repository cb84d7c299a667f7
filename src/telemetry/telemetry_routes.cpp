#include "telemetry/telemetry_routes.h"

#include "core/json_text.h"
#include "telemetry/process_list.h"

namespace hubora {

Answer handleProcesses(ApiRequest& req, Agent& agent) {
    const auto items = sampleProcesses(agent.processes, sortKeyFrom(req.param("by")),
                                       limitFrom(req.param("limit")));
    return jsonAnswer(status::kOk, renderListing(agent.processes.memory(), items));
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
