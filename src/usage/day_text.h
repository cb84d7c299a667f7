#pragma once

#include <chrono>
#include <string>

namespace hubora {

// The local date of `now` minus `daysAgo` × 24 hours, as YYYY-MM-DD.
std::string dayText(std::chrono::system_clock::time_point now, int daysAgo);

} // namespace hubora
