// Crashes through the agent's own crash handler: the Windows test runs it and looks for the
// dump and the log line it leaves in the folder named on its command line.
#include "core/paths.h"
#include "platform/agent_log.h"
#include "platform/crash_report.h"

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2)
        return 2;
    // No error box on Windows: the test waits for the process to end on its own.
    ::SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
    const std::filesystem::path logs(argv[1]);
    hubora::openAgentLog(logs);
    hubora::logInfo("probe", "about to crash");
    hubora::installCrashReporter(logs);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
