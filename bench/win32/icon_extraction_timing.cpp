// Times icon extractions of real executables on Windows (under Wine here), the part of
// /v1/appicon that the icon cache saves. Built on demand: `--target hubora_icon_timing`.
#include "platform/icon_extractor.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

int main() {
    using Clock = std::chrono::steady_clock;
    wchar_t dir[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(dir, MAX_PATH);
    const std::string system = hubora::fromWide(std::wstring_view(dir, n));
    const char* programs[] = {"notepad.exe", "winver.exe", "cmd.exe", "regedit.exe",
                              "explorer.exe"};
    constexpr int kRounds = 40;
    for (const char* program : programs) {
        const std::string path = system + "\\" + program;
        std::size_t bytes = 0;
        const auto start = Clock::now();
        for (int i = 0; i < kRounds; ++i)
            bytes = hubora::extractAssociatedIconPng(path).value_or("").size();
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
        std::printf("%-14s %7.2f ms per extraction, %zu PNG bytes\n", program, ms, bytes);
    }
    return 0;
}
