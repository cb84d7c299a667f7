#include "platform/crash_dumps.h"

#include "core/paths.h"
#include "platform/agent_log.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace hubora {

std::string crashDumpName(const LogStamp& stamp) {
    const std::tm& t = stamp.local;
    char name[128]; // room for any int the fields could hold
    std::snprintf(name, sizeof name, "crash-%04d%02d%02d-%02d%02d%02d.dmp", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

void pruneCrashDumps(const std::filesystem::path& folder, std::size_t keep) {
    std::vector<std::filesystem::path> dumps;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = pathToText(entry.path().filename());
        if (entry.is_regular_file(ec) && name.starts_with("crash-") && name.ends_with(".dmp"))
            dumps.push_back(entry.path());
    }
    if (dumps.size() <= keep)
        return;
    std::sort(dumps.begin(), dumps.end(), std::greater<>());
    for (std::size_t i = keep; i < dumps.size(); ++i)
        std::filesystem::remove(dumps[i], ec);
}

} // namespace hubora
