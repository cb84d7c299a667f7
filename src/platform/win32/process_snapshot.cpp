#include "platform/win32/process_snapshot.h"

#include "platform/win32/wide.h"

#include <windows.h>
#include <winternl.h>

#include <memory>

namespace hubora {
namespace {

constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

// The whole table in one buffer; it may grow between the size query and the read, so retry
// with room to spare.
std::unique_ptr<std::byte[]> queryTable() {
    ULONG size = 256 * 1024;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto buf = std::make_unique<std::byte[]>(size);
        ULONG needed = 0;
        const NTSTATUS status =
            ::NtQuerySystemInformation(SystemProcessInformation, buf.get(), size, &needed);
        if (status >= 0)
            return buf;
        if (status != kInfoLengthMismatch)
            return nullptr;
        size = (needed > size ? needed : size * 2) + 64 * 1024;
    }
    return nullptr;
}

ProcessSample sampleOf(const SYSTEM_PROCESS_INFORMATION& info) {
    ProcessSample sample;
    sample.pid = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(info.UniqueProcessId));
    sample.name = fromWide(std::wstring_view(info.ImageName.Buffer ? info.ImageName.Buffer : L"",
                                             info.ImageName.Length / sizeof(wchar_t)));
    // 100-nanosecond units.
    sample.cpuTimeNs =
        static_cast<std::uint64_t>(info.UserTime.QuadPart + info.KernelTime.QuadPart) * 100;
    sample.workingSet = info.VirtualMemoryCounters.WorkingSetSize;
    return sample;
}

} // namespace

// One system call gives ids, names, processor times and working sets; per-process queries
// (GetProcessTimes) are slower and wrong under Wine.
std::vector<ProcessSample> readProcessSnapshot() {
    std::vector<ProcessSample> table;
    const auto buf = queryTable();
    if (!buf)
        return table;
    const std::byte* at = buf.get();
    for (;;) {
        const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(at);
        table.push_back(sampleOf(*info));
        if (info->NextEntryOffset == 0)
            break;
        at += info->NextEntryOffset;
    }
    return table;
}

} // namespace hubora
