#include "platform/agent_log.h"

#include "core/paths.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/local_time.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>

namespace hubora {
namespace {

constexpr std::array<std::string_view, 3> kLevelNames = {"INFO", "WARN", "ERROR"};

void appendClean(std::string& line, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        line += (byte < 0x20 || byte == 0x7f) ? ' ' : c;
    }
}

// Minutes east of UTC at `instant`, from the local fields: Windows' std::tm has no offset member.
int offsetMinutesOf(const std::tm& local, std::time_t instant) {
    namespace c = std::chrono;
    const c::sys_days date = c::year{local.tm_year + 1900} /
                             c::month{static_cast<unsigned>(local.tm_mon + 1)} /
                             c::day{static_cast<unsigned>(local.tm_mday)};
    const auto asIfUtc =
        date + c::hours{local.tm_hour} + c::minutes{local.tm_min} + c::seconds{local.tm_sec};
    return static_cast<int>(
        c::duration_cast<c::minutes>(asIfUtc - c::system_clock::from_time_t(instant)).count());
}

// Read from every thread, written once; never freed, as the process ends without destructors.
std::atomic<AgentLog*> processLog{nullptr};

thread_local std::string_view threadRoute = "-";

void logTo(LogLevel level, std::string_view part, std::string_view message) {
    if (AgentLog* log = agentLog())
        log->write(level, part, message);
}

} // namespace

LogStamp logStampOf(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const std::time_t instant = system_clock::to_time_t(time_point_cast<seconds>(when));
    LogStamp stamp;
    stamp.local = toLocalTime(instant);
    stamp.millis = static_cast<int>(
        duration_cast<milliseconds>(when - system_clock::from_time_t(instant)).count() % 1000);
    stamp.offsetMinutes = offsetMinutesOf(stamp.local, instant);
    return stamp;
}

std::string formatLogLine(const LogStamp& stamp, LogLevel level, std::string_view part,
                          std::string_view message) {
    const std::tm& t = stamp.local;
    const int offset = stamp.offsetMinutes < 0 ? -stamp.offsetMinutes : stamp.offsetMinutes;
    char time[128]; // room for any int the fields could hold
    std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d ",
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                  stamp.millis, stamp.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    std::string line(time);
    line += kLevelNames[static_cast<std::size_t>(level)];
    line += ' ';
    appendClean(line, part);
    line += ": ";
    appendClean(line, message);
    line += '\n';
    return line;
}

AgentLog::AgentLog(std::filesystem::path folder, std::uintmax_t rotateAt)
    : folder_(std::move(folder)), rotateAt_(rotateAt) {}

std::filesystem::path AgentLog::file() const {
    return folder_ / pathFromUtf8(kLogFileName);
}

void AgentLog::write(LogLevel level, std::string_view part, std::string_view message) {
    const std::string line =
        formatLogLine(logStampOf(std::chrono::system_clock::now()), level, part, message);
    std::lock_guard lock(mutex_);
    append(line);
}

void AgentLog::writeIfFree(LogLevel level, std::string_view part, std::string_view message) {
    const std::string line =
        formatLogLine(logStampOf(std::chrono::system_clock::now()), level, part, message);
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (lock.owns_lock())
        append(line);
}

void AgentLog::append(const std::string& line) {
    if (!out_.is_open() && !open())
        return;
    if (size_ > 0 && size_ + line.size() > rotateAt_) {
        rotate();
        if (!open())
            return;
    }
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
    if (!out_) {
        // Dropped; the next line tries a fresh file (the folder may have been deleted).
        out_.close();
        out_.clear();
        return;
    }
    size_ += line.size();
}

bool AgentLog::open() {
    if (!createPrivateFolder(folder_))
        return false;
    const std::filesystem::path path = file();
    std::error_code ec;
    // Created through the private-file helper, so the log is its owner's alone from the start.
    if (!std::filesystem::exists(path, ec) && !writeFile(path, ""))
        return false;
    out_.clear();
    out_.open(path, std::ios::binary | std::ios::app);
    if (!out_.is_open())
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    size_ = ec ? 0 : size;
    return true;
}

void AgentLog::rotate() {
    out_.close();
    out_.clear();
    // Without the move the line still goes to the full file, a little over the bound.
    (void)replaceFile(file(), folder_ / pathFromUtf8(kOlderLogFileName));
}

void openAgentLog(const std::filesystem::path& folder) {
    auto log = std::make_unique<AgentLog>(folder);
    AgentLog* none = nullptr;
    if (processLog.compare_exchange_strong(none, log.get()))
        (void)log.release();
}

AgentLog* agentLog() {
    return processLog.load(std::memory_order_acquire);
}

void logInfo(std::string_view part, std::string_view message) {
    logTo(LogLevel::Info, part, message);
}

void logWarning(std::string_view part, std::string_view message) {
    logTo(LogLevel::Warning, part, message);
}

void logError(std::string_view part, std::string_view message) {
    logTo(LogLevel::Error, part, message);
}

LogRouteScope::LogRouteScope(std::string_view route) : outer_(threadRoute) {
    threadRoute = route;
}

LogRouteScope::~LogRouteScope() {
    threadRoute = outer_;
}

std::string_view currentLogRoute() {
    return threadRoute;
}

} // namespace hubora
