#include "usage/day_text.h"

#include "platform/local_time.h"

#include <cstdio>

namespace hubora {

std::string dayText(std::chrono::system_clock::time_point now, int daysAgo) {
    const std::tm local =
        toLocalTime(std::chrono::system_clock::to_time_t(now - std::chrono::hours(24 * daysAgo)));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

} // namespace hubora
