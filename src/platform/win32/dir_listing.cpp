#include "platform/dir_listing.h"

#include "platform/win32/file_time.h"
#include "platform/win32/wide.h"

#include <windows.h>

namespace hubora {
namespace {

bool isDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

DirEntry entryOf(const WIN32_FIND_DATAW& found) {
    DirEntry entry;
    entry.name = fromWide(found.cFileName);
    entry.isDir = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // dwReserved0 holds the reparse tag when the entry is a reparse point.
    entry.isReparsePoint = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entry.isLink = entry.isReparsePoint && IsReparseTagNameSurrogate(found.dwReserved0);
    entry.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entry.mtimeMs = millisSinceEpoch(found.ftLastWriteTime);
    return entry;
}

} // namespace

std::optional<std::vector<DirEntry>> listDirectory(const std::filesystem::path& folder,
                                                   std::size_t limit) {
    std::wstring pattern = folder.native();
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    std::vector<DirEntry> entries;
    if (find == INVALID_HANDLE_VALUE) {
        // An empty drive root has not even "." to list.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return entries;
        return std::nullopt;
    }
    for (bool more = true; more && entries.size() < limit;
         more = ::FindNextFileW(find, &found) != FALSE)
        if (!isDotOrDotDot(found.cFileName))
            entries.push_back(entryOf(found));
    ::FindClose(find);
    return entries;
}

std::vector<std::string> fileSystemRootCandidates() {
    std::vector<std::string> roots;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        roots.push_back(std::string(1, letter) + ":\\");
    return roots;
}

} // namespace hubora
