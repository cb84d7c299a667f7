#include "platform/system_info.h"

#include "core/text.h"
#include "platform/win32/process_snapshot.h"
#include "platform/win32/wide.h"

// The interface table needs these headers in this order.
#include <winsock2.h>

#include <ws2ipdef.h>

#include <windows.h>

#include <iphlpapi.h>

#include <vector>

namespace hubora {
namespace {

std::uint64_t fromFileTime(const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

std::optional<std::string> registryText(HKEY root, const wchar_t* key, const wchar_t* name) {
    DWORD bytes = 0;
    if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<wchar_t> buf(bytes / sizeof(wchar_t) + 1);
    bytes = static_cast<DWORD>(buf.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, buf.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return fromWide(std::wstring_view(buf.data()));
}

std::optional<DWORD> registryNumber(HKEY root, const wchar_t* key, const wchar_t* name) {
    DWORD value = 0, bytes = sizeof value;
    if (::RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

constexpr const wchar_t* kFirstProcessorKey = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr const wchar_t* kCurrentVersionKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

std::optional<DiskVolume> readVolume(const wchar_t* root) {
    const UINT type = ::GetDriveTypeW(root);
    if (type != DRIVE_FIXED && type != DRIVE_REMOVABLE)
        return std::nullopt;
    ULARGE_INTEGER available{}, total{};
    if (!::GetDiskFreeSpaceExW(root, &available, &total, nullptr))
        return std::nullopt; // a removable drive without a medium
    wchar_t label[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        label[0] = L'\0';
    return DiskVolume{fromWide(label), fromWide(root), total.QuadPart, available.QuadPart};
}

class Win32SystemInfo final : public SystemInfo {
public:
    std::optional<CpuTimes> cpuTimes() override {
        FILETIME idle{}, kernel{}, user{};
        if (!::GetSystemTimes(&idle, &kernel, &user))
            return std::nullopt;
        // Kernel time includes the idle time.
        return CpuTimes{fromFileTime(idle), fromFileTime(kernel) + fromFileTime(user)};
    }

    ProcessorInfo processor() override {
        ProcessorInfo p;
        p.logicalCount = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
        p.brand = registryText(HKEY_LOCAL_MACHINE, kFirstProcessorKey, L"ProcessorNameString")
                      .value_or("");
        p.frequencyMhz =
            registryNumber(HKEY_LOCAL_MACHINE, kFirstProcessorKey, L"~MHz").value_or(0);
        return p;
    }

    MemoryStatus memory() override {
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof status;
        if (!::GlobalMemoryStatusEx(&status))
            return {};
        return {status.ullTotalPhys, status.ullAvailPhys};
    }

    std::vector<DiskVolume> disks() override {
        // An empty card reader must not bring up a "no disk" dialog.
        DWORD previousMode = 0;
        ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
        std::vector<DiskVolume> out;
        wchar_t roots[512] = {};
        const DWORD len = ::GetLogicalDriveStringsW(511, roots);
        for (const wchar_t* root = roots; len && len < 512 && *root; root += wcslen(root) + 1) {
            if (auto volume = readVolume(root))
                out.push_back(std::move(*volume));
        }
        ::SetThreadErrorMode(previousMode, nullptr);
        return out;
    }

    // Filter drivers repeat each adapter's counters under their own entries; only the
    // adapters themselves count, and the loopback pseudo-interface never carries real traffic.
    std::vector<InterfaceCounters> interfaces() override {
        std::vector<InterfaceCounters> out;
        MIB_IF_TABLE2* table = nullptr;
        if (::GetIfTable2(&table) != NO_ERROR)
            return out;
        for (ULONG i = 0; i < table->NumEntries; ++i) {
            const MIB_IF_ROW2& row = table->Table[i];
            if (row.Type == IF_TYPE_SOFTWARE_LOOPBACK ||
                row.InterfaceAndOperStatusFlags.FilterInterface)
                continue;
            out.push_back({fromWide(row.Alias), row.InOctets, row.OutOctets});
        }
        ::FreeMibTable(table);
        return out;
    }

    std::size_t processCount() override { return readProcessSnapshot().size(); }

    std::uint64_t uptimeMilliseconds() override { return ::GetTickCount64(); }

    OsRelease osRelease() override {
        return {registryText(HKEY_LOCAL_MACHINE, kCurrentVersionKey, L"ProductName"),
                registryText(HKEY_LOCAL_MACHINE, kCurrentVersionKey, L"CurrentBuildNumber")};
    }

    std::string hostName() override {
        DWORD size = 0;
        ::GetComputerNameExW(ComputerNamePhysicalDnsHostname, nullptr, &size);
        std::vector<wchar_t> buf(size + 1);
        size = static_cast<DWORD>(buf.size());
        if (!::GetComputerNameExW(ComputerNamePhysicalDnsHostname, buf.data(), &size))
            return {};
        return fromWide(std::wstring_view(buf.data()));
    }
};

} // namespace

std::unique_ptr<SystemInfo> createSystemInfo() {
    return std::make_unique<Win32SystemInfo>();
}

} // namespace hubora
