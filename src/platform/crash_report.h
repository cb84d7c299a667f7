#pragma once
// What a crash leaves behind for the user to send. On Windows an unhandled exception writes a
// minidump to the logs folder (see crash_dumps.h) and a line to the log. On POSIX a fatal signal
// writes the log line alone. Either way the process then ends as it would have without us.

#include <filesystem>

namespace hubora {

// Set once at start, after the log is opened in `logsFolder`.
void installCrashReporter(const std::filesystem::path& logsFolder);

} // namespace hubora
