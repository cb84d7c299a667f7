// A change notification on the file's folder: it does not name what changed, so every change in
// the folder counts (spurious calls are allowed).
#include "platform/file_watch.h"

#include "core/thread_start.h"

#include <windows.h>

#include <string>

namespace hubora {
namespace {

constexpr DWORD kFilter =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

bool folderExists(const std::wstring& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder removed and made again is a new folder this handle no longer sees: the watch ends.
void watchLoop(HANDLE change, const std::wstring& folder, const WatchHandler& handler) {
    while (::WaitForSingleObject(change, INFINITE) == WAIT_OBJECT_0) {
        handler(WatchEvent::Changed);
        if (!folderExists(folder) || !::FindNextChangeNotification(change))
            return;
    }
}

} // namespace

bool watchFile(const std::filesystem::path& file, WatchHandler handler) {
    const std::wstring folder = file.parent_path().wstring();
    const HANDLE change = ::FindFirstChangeNotificationW(folder.c_str(), FALSE, kFilter);
    if (change == INVALID_HANDLE_VALUE)
        return false;
    auto run = [change, folder, handler = std::move(handler)] {
        watchLoop(change, folder, handler);
        ::FindCloseChangeNotification(change);
        handler(WatchEvent::Lost);
    };
    if (tryStartThread(std::move(run)))
        return true;
    ::FindCloseChangeNotification(change);
    return false;
}

} // namespace hubora
