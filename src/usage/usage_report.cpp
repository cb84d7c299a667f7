#include "usage/usage_report.h"

#include "core/json_writer.h"
#include "usage/day_text.h"

#include <algorithm>
#include <vector>

namespace hubora {
namespace {

constexpr std::size_t kTopApps = 8;

struct DaySummary {
    std::uint64_t total = 0;
    std::vector<std::pair<std::string, std::uint64_t>> ranked; // most seconds first
};

DaySummary summarize(const UsageTable& table, const std::string& day) {
    DaySummary s;
    const auto it = table.find(day);
    if (it == table.end())
        return s;
    s.ranked.assign(it->second.begin(), it->second.end());
    std::stable_sort(s.ranked.begin(), s.ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& entry : s.ranked)
        s.total = addSeconds(s.total, entry.second);
    return s;
}

// The application with the most seconds; among equals the one met last.
std::string topApp(const UsageTable& table, const std::string& day) {
    const auto it = table.find(day);
    std::string top;
    std::uint64_t best = 0;
    if (it != table.end())
        for (const auto& [app, secs] : it->second)
            if (top.empty() || secs >= best) {
                top = app;
                best = secs;
            }
    return top;
}

void addApps(JsonObject& day, const DaySummary& s) {
    JsonArray apps = day.array("apps");
    const std::size_t n = std::min(kTopApps, s.ranked.size());
    for (std::size_t i = 0; i < n; ++i)
        apps.object().member("name", s.ranked[i].first).member("secs", s.ranked[i].second);
}

} // namespace

std::string renderUsageReport(const UsageTable& table, const std::string (&days)[7]) {
    const DaySummary today = summarize(table, days[0]);
    std::string out;
    JsonObject report(out);
    {
        JsonObject day = report.object("today");
        day.member("total", today.total);
        addApps(day, today);
    }
    report.object("yesterday")
        .member("total", summarize(table, days[1]).total)
        .member("topApp", topApp(table, days[1]));
    {
        JsonArray week = report.array("week");
        for (int n = 6; n >= 0; --n) {
            const DaySummary summary = summarize(table, days[n]);
            JsonObject day = week.object();
            day.member("date", days[n]).member("total", summary.total);
            addApps(day, summary);
        }
    }
    report.close();
    return out;
}

std::string usageReport(UsageStore& usage, std::chrono::system_clock::time_point now) {
    std::string days[7];
    for (int n = 0; n < 7; ++n)
        days[n] = dayText(now, n);
    std::string report;
    usage.read([&](const UsageTable& table) { report = renderUsageReport(table, days); });
    return report;
}

} // namespace hubora
