#include "platform/system_info.h"

#include "platform/net.h"

#include <algorithm>
#include <limits>

namespace hubora {

std::string SystemInfo::localIp() {
    return net::routeProbeAddress();
}

float busyPercent(const std::optional<CpuTimes>& before, const std::optional<CpuTimes>& after) {
    if (!before || !after)
        return std::numeric_limits<float>::quiet_NaN();
    if (after->total <= before->total)
        return 0.0f;
    const double total = static_cast<double>(after->total - before->total);
    const double idle =
        after->idle >= before->idle ? static_cast<double>(after->idle - before->idle) : 0.0;
    return static_cast<float>(
        std::clamp((total - std::min(idle, total)) * 100.0 / total, 0.0, 100.0));
}

} // namespace hubora
