#pragma once
// The usage report: today's leaders, yesterday's total and top application, and the last seven
// days.

#include "usage/usage_store.h"

#include <chrono>
#include <string>

namespace hubora {

// `days[n]` is the day text of n days ago, n = 0..6.
std::string renderUsageReport(const UsageTable& table, const std::string (&days)[7]);

// The report of the local days up to the one `now` falls on.
std::string usageReport(UsageStore& usage, std::chrono::system_clock::time_point now);

} // namespace hubora
