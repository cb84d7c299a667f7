// An unhandled exception leaves a minidump and a log line, and the process still dies of it.
#include "platform/files.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace hubora {
namespace {

std::filesystem::path besideTests(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD size = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(std::wstring(self, size)).parent_path() / name;
}

// Runs the probe until it has ended; false when it could not be started. Its exit code is not
// looked at: Windows gives the exception's code, while Wine's debugger, which it starts
// whatever the error mode says, ends it with 0.
bool runProbe(const std::filesystem::path& logs) {
    std::wstring command =
        L"\"" + besideTests(L"crash_probe.exe").wstring() + L"\" \"" + logs.wstring() + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &start, &process))
        return false;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

TEST(CrashReportTest, AnUnhandledExceptionLeavesAMinidumpAndALogLine) {
    const auto logs = test::freshTempDir() / "logs";
    ASSERT_TRUE(runProbe(logs));

    std::vector<std::filesystem::path> dumps;
    for (const auto& entry : std::filesystem::directory_iterator(logs))
        if (entry.path().extension() == ".dmp")
            dumps.push_back(entry.path());
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].filename().string().rfind("crash-", 0), 0u);
    const auto dump = readFile(dumps[0]);
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->substr(0, 4), "MDMP");

    const auto log = readFile(logs / "agent.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("INFO probe: about to crash\n"), std::string::npos) << *log;
    EXPECT_NE(log->find("ERROR crash: unhandled exception 0xC0000005; dump written to " +
                        dumps[0].filename().string() + "\n"),
              std::string::npos)
        << *log;
}

} // namespace
} // namespace hubora
