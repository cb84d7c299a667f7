#include "usage/usage_routes.h"

#include "usage/usage_report.h"

#include <chrono>

namespace hubora {

Answer handleUsage(ApiRequest&, Agent& agent) {
    return jsonAnswer(status::kOk, usageReport(agent.usage, std::chrono::system_clock::now()));
}

} // namespace hubora
