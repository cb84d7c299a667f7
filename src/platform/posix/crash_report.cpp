#include "platform/crash_report.h"

#include "platform/agent_log.h"

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace hubora {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Filled at start: nothing in the handler may allocate.
char logPath[4096];
struct sigaction previousActions[std::size(kFatalSignals)];

struct LineBuffer {
    char text[96];
    std::size_t size = 0;

    void add(const char* s) {
        while (*s && size < sizeof text)
            text[size++] = *s++;
    }
    // `width` digits, zero-padded.
    void number(long value, int width) {
        char digits[20];
        for (int i = width - 1; i >= 0; --i, value /= 10)
            digits[i] = static_cast<char>('0' + value % 10);
        for (int i = 0; i < width && size < sizeof text; ++i)
            text[size++] = digits[i];
    }
};

// The log's line format in UTC: local time needs the time zone, which a signal handler cannot
// read safely. Days to a civil date by integer arithmetic alone.
void addUtcStamp(LineBuffer& line) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long secs = now.tv_sec;
    long long days = secs / 86400;
    const long long rest = secs % 86400;
    days += 719468;
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    line.number(static_cast<long>(year), 4);
    line.add("-");
    line.number(static_cast<long>(month), 2);
    line.add("-");
    line.number(static_cast<long>(day), 2);
    line.add("T");
    line.number(static_cast<long>(rest / 3600), 2);
    line.add(":");
    line.number(static_cast<long>(rest / 60 % 60), 2);
    line.add(":");
    line.number(static_cast<long>(rest % 60), 2);
    line.add(".");
    line.number(now.tv_nsec / 1000000, 3);
    line.add("+00:00");
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    LineBuffer line;
    addUtcStamp(line);
    line.add(" ERROR crash: fatal signal ");
    line.number(signal, signal >= 10 ? 2 : 1);
    line.add("\n");
    const int fd = ::open(logPath, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        (void)!::write(fd, line.text, line.size);
        ::close(fd);
    }
    // Whatever handled the signal before us (the default, or a sanitizer's report) takes over: a
    // fault repeats when the handler returns, a sent signal is sent again.
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal)
            ::sigaction(signal, &previousActions[i], nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
}

} // namespace

void installCrashReporter(const std::filesystem::path& logsFolder) {
    const std::string path = (logsFolder / std::string(kLogFileName)).string();
    if (path.size() >= sizeof logPath)
        return;
    std::memcpy(logPath, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        ::sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

} // namespace hubora
