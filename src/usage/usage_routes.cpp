#include "usage/usage_routes.h"

#include "usage/usage_report.h"

#include <chrono>

namespace hubora {

Answer handleUsage(ApiRequest&, UsageContext& usage) {
    return jsonAnswer(status::kOk, usageReport(usage.store, std::chrono::system_clock::now()));
}

} // namespace hubora
