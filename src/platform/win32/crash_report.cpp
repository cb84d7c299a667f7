#include "platform/crash_report.h"

#include "platform/agent_log.h"
#include "platform/crash_dumps.h"
#include "platform/file_ops.h"

#include <windows.h>

// After windows.h, which it needs.
#include <dbghelp.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace hubora {
namespace {

std::filesystem::path& dumpFolder() {
    static std::filesystem::path folder;
    return folder;
}

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

bool writeDump(const std::filesystem::path& path, EXCEPTION_POINTERS* info) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    MINIDUMP_EXCEPTION_INFORMATION exception{::GetCurrentThreadId(), info, FALSE};
    const BOOL written = ::MiniDumpWriteDump(::GetCurrentProcess(), ::GetCurrentProcessId(), file,
                                             MiniDumpNormal, &exception, nullptr, nullptr);
    ::CloseHandle(file);
    if (!written)
        ::DeleteFileW(path.c_str());
    return written != FALSE;
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info) {
    // A second thread crashing meanwhile goes straight on to the system's handling.
    static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    if (!reporting.test_and_set()) {
        const std::filesystem::path& folder = dumpFolder();
        createPrivateFolder(folder);
        const std::string name = crashDumpName(logStampOf(std::chrono::system_clock::now()));
        const bool written = writeDump(folder / name, info);
        char line[160];
        std::snprintf(line, sizeof line, "unhandled exception 0x%08lX; %s %s",
                      static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                      written ? "dump written to" : "no dump could be written to", name.c_str());
        if (AgentLog* log = agentLog())
            log->writeIfFree(LogLevel::Error, "crash", line);
        pruneCrashDumps(folder, kKeptCrashDumps);
    }
    return previousFilter ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void installCrashReporter(const std::filesystem::path& logsFolder) {
    dumpFolder() = logsFolder;
    previousFilter = ::SetUnhandledExceptionFilter(onUnhandledException);
}

} // namespace hubora
