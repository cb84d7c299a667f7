#include "platform/process_table.h"

#include "core/text.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hubora {
namespace {

// /proc/<pid>/stat: "pid (comm) state ppid ...", where comm may itself hold spaces and
// parentheses, so the fields are counted from the last ')'.
bool parseStat(const std::string& stat, ProcessSample& out) {
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    const auto fields = splitWhitespace(std::string_view(stat).substr(close + 1));
    // After the name: state is field 3 of the line; utime 14, stime 15, rss 24.
    constexpr std::size_t kUtime = 14 - 3, kStime = 15 - 3, kRss = 24 - 3;
    if (fields.size() <= kRss)
        return false;
    static const auto ticksPerSecond = static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
    static const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t ticks =
        parseUnsigned(fields[kUtime]).value_or(0) + parseUnsigned(fields[kStime]).value_or(0);
    out.name = toValidUtf8(std::string_view(stat).substr(open + 1, close - open - 1));
    out.cpuTimeNs = ticksPerSecond ? ticks * (1000000000 / ticksPerSecond) : 0;
    out.workingSet = parseUnsigned(fields[kRss]).value_or(0) * pageSize;
    return true;
}

} // namespace

std::vector<ProcessSample> readProcessTable() {
    std::vector<ProcessSample> table;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const auto pid = parseUnsigned(entry.path().filename().string());
        if (!pid || *pid > UINT32_MAX)
            continue;
        std::ifstream in(entry.path() / "stat", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ProcessSample sample;
        sample.pid = static_cast<std::uint32_t>(*pid);
        if (parseStat(text.str(), sample)) // a process that ended meanwhile is skipped
            table.push_back(std::move(sample));
    }
    return table;
}

} // namespace hubora
