#pragma once
// The agent's own log, logs/agent.log in its data folder: one UTF-8 line per event, so that a
// user's report can be diagnosed on a PC nobody else can see. It holds events only: never the
// settings document or a value from it, keys, bodies, queries, full addresses, page content or
// names of files the page asked about. Callers pass outbound addresses through
// loggableAddress().
//
// Writing takes a short lock and never waits on anything but the file; a line that cannot be
// written is dropped, since a full disk must not stop the agent. At kLogRotateBytes the file
// moves to agent.1.log (the one older file kept), so the log stays near twice that size.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace hubora {

enum class LogLevel { Info, Warning, Error };

inline constexpr std::uintmax_t kLogRotateBytes = 1024 * 1024;
inline constexpr std::string_view kLogFileName = "agent.log";
inline constexpr std::string_view kOlderLogFileName = "agent.1.log";
inline constexpr std::string_view kLogFolderName = "logs";

// A moment as the log writes it: local calendar fields and their distance from UTC.
struct LogStamp {
    std::tm local{};
    int millis = 0;
    int offsetMinutes = 0; // east of UTC positive
};
LogStamp logStampOf(std::chrono::system_clock::time_point when);

// "2026-12-17T19:05:03.123+09:00 INFO gateway: message\n". Line breaks and other control
// characters become spaces, so no text can forge a line of its own.
std::string formatLogLine(const LogStamp& stamp, LogLevel level, std::string_view part,
                          std::string_view message);

class AgentLog {
public:
    // `folder` is created (private to its owner on POSIX) when the first line is written.
    explicit AgentLog(std::filesystem::path folder, std::uintmax_t rotateAt = kLogRotateBytes);

    void write(LogLevel level, std::string_view part, std::string_view message);
    // As write, but gives up at once when another thread is writing: for the crash handler,
    // whose thread may have been inside write itself.
    void writeIfFree(LogLevel level, std::string_view part, std::string_view message);
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const;

private:
    void append(const std::string& line);
    bool open();
    void rotate();

    std::filesystem::path folder_;
    std::uintmax_t rotateAt_;
    std::mutex mutex_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
};

// The process's log, opened once at start in `folder`; lines written before that are dropped.
void openAgentLog(const std::filesystem::path& folder);
// The process's log, or nullptr before it is opened.
AgentLog* agentLog();

void logInfo(std::string_view part, std::string_view message);
void logWarning(std::string_view part, std::string_view message);
void logError(std::string_view part, std::string_view message);

// Names the route a thread is serving while the object lives, so that what goes wrong further
// down (an upstream failure) can say which route it was for. `route` must outlive the scope.
class LogRouteScope {
public:
    explicit LogRouteScope(std::string_view route);
    ~LogRouteScope();
    LogRouteScope(const LogRouteScope&) = delete;
    LogRouteScope& operator=(const LogRouteScope&) = delete;

private:
    std::string_view outer_;
};
// The route of the calling thread, or "-" outside any request.
std::string_view currentLogRoute();

} // namespace hubora
