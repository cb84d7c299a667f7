#include "platform/file_ops.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace hubora {
namespace {

// Readers and writers hold the document for milliseconds; a second is plenty to wait them out.
constexpr int kAttempts = 200;
constexpr std::chrono::milliseconds kPause{5};

bool isTransient(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

} // namespace

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (!isTransient(::GetLastError()))
            return false;
        std::this_thread::sleep_for(kPause);
    }
    return false;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = ::CreateFileW(path.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (!isTransient(::GetLastError()))
                return std::nullopt;
            std::this_thread::sleep_for(kPause);
        }
    }
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buf[65536];
    DWORD got = 0;
    bool ok;
    while ((ok = ::ReadFile(file, buf, sizeof buf, &got, nullptr)) && got > 0)
        bytes.append(buf, got);
    ::CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace hubora

namespace hubora {
namespace {

// Symbolic links, junctions and mount points carry the name-surrogate bit; other reparse points
// (cloud placeholders, deduplicated files) are ordinary files and folders to their owner.
EntryKind kindOf(const WIN32_FIND_DATAW& data) {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        IsReparseTagNameSurrogate(data.dwReserved0))
        return EntryKind::Link;
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
}

} // namespace

std::optional<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder) {
    const std::wstring pattern = (folder / L"*").wstring();
    WIN32_FIND_DATAW data{};
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        FolderEntry entry{fromWide(name), kindOf(data), 0};
        if (entry.kind == EntryKind::File)
            entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return entries;
}

bool deleteFileEntry(const std::filesystem::path& path) {
    return ::DeleteFileW(path.c_str()) != FALSE;
}

bool removeEmptyFolder(const std::filesystem::path& path) {
    return ::RemoveDirectoryW(path.c_str()) != FALSE;
}

} // namespace hubora
