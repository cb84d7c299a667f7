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

Answer handleProcesses(ApiRequest& req, TelemetryContext& telemetry) {
    const auto items = sampleProcesses(telemetry.processes, sortKeyFrom(req.param("by")),
                                       limitFrom(req.param("limit")));
    return jsonAnswer(status::kOk, renderListing(telemetry.processes.memory(), items));
}

Answer handleKill(ApiRequest& req, TelemetryContext& telemetry) {
    if (const auto name = req.param("name")) {
        const NameKill result = killByName(telemetry.processes, *name);
        return jsonAnswer(status::kOk, killAnswer(result.ok, "name", result.name));
    }
    const KillStatus result = killById(telemetry.processes, req.param("pid"));
    return jsonAnswer(status::kOk,
                      killAnswer(result == KillStatus::Ok, "status", statusWord(result)));
}

} // namespace hubora
