#include "platform/posix/process_snapshot.h"

#include "core/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace hubora {
namespace {

// /proc/<pid>/stat: "pid (comm) state ppid ...", where comm may itself hold spaces and
// parentheses, so the fields are counted from the last ')'.
bool parseStat(std::string_view stat, ProcessSample& out) {
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return false;
    const auto fields = splitWhitespace(stat.substr(close + 1));
    // After the name: state is field 3 of the line; utime 14, stime 15, rss 24.
    constexpr std::size_t kUtime = 14 - 3, kStime = 15 - 3, kRss = 24 - 3;
    if (fields.size() <= kRss)
        return false;
    static const auto ticksPerSecond = static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
    static const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t ticks =
        parseUnsigned(fields[kUtime]).value_or(0) + parseUnsigned(fields[kStime]).value_or(0);
    out.name = toValidUtf8(stat.substr(open + 1, close - open - 1));
    out.cpuTimeNs = ticksPerSecond ? ticks * (1000000000 / ticksPerSecond) : 0;
    out.workingSet = parseUnsigned(fields[kRss]).value_or(0) * pageSize;
    return true;
}

// One small read per process: this runs every fourth tick and for every process listing.
std::string_view readStat(const char* pid, char (&buf)[1024]) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

} // namespace

std::vector<ProcessSample> readProcessSnapshot() {
    std::vector<ProcessSample> table;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("/proc"), ::closedir);
    if (!dir)
        return table;
    char buf[1024];
    while (const dirent* entry = ::readdir(dir.get())) {
        const auto pid = parseUnsigned(entry->d_name);
        if (!pid || *pid > UINT32_MAX)
            continue;
        ProcessSample sample;
        sample.pid = static_cast<std::uint32_t>(*pid);
        // One that ended meanwhile is skipped.
        if (parseStat(readStat(entry->d_name, buf), sample))
            table.push_back(std::move(sample));
    }
    return table;
}

} // namespace hubora
