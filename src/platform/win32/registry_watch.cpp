// RegNotifyChangeKeyValue ties each request to the thread that made it, so the watching thread
// makes every request itself; the caller waits for the first, so no change made after
// watchRegistryKey returns can go unreported.
#include "platform/win32/registry_watch.h"

#include "core/thread_start.h"

#include <future>
#include <memory>

namespace hubora {
namespace {

constexpr DWORD kFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

struct Watch {
    HKEY key = nullptr;
    HANDLE signal = nullptr;
    ~Watch() {
        if (signal)
            ::CloseHandle(signal);
        if (key)
            ::RegCloseKey(key);
    }
    bool request() const {
        return ::RegNotifyChangeKeyValue(key, FALSE, kFilter, signal, TRUE) == ERROR_SUCCESS;
    }
};

// A deleted key fails its next request: the watch ends there.
void watchLoop(const Watch& watch, const WatchHandler& handler) {
    while (::WaitForSingleObject(watch.signal, INFINITE) == WAIT_OBJECT_0) {
        handler(WatchEvent::Changed);
        if (!watch.request())
            return;
    }
}

} // namespace

bool watchRegistryKey(HKEY root, const std::wstring& path, WatchHandler handler) {
    auto watch = std::make_shared<Watch>();
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_NOTIFY, &watch->key) != ERROR_SUCCESS)
        return false;
    watch->signal = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!watch->signal)
        return false;
    auto first = std::make_shared<std::promise<bool>>();
    std::future<bool> requested = first->get_future();
    auto run = [watch, first, handler = std::move(handler)] {
        const bool ok = watch->request();
        first->set_value(ok);
        if (!ok)
            return;
        watchLoop(*watch, handler);
        handler(WatchEvent::Lost);
    };
    return tryStartThread(std::move(run)) && requested.get();
}

} // namespace hubora
