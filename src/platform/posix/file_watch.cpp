// inotify on the file's folder: a file replaced by a rename is a new inode, so watching the file
// itself would go quiet after the first atomic write.
#include "platform/file_watch.h"

#include "core/thread_start.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace hubora {
namespace {

constexpr std::uint32_t kNameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB;
constexpr std::uint32_t kEndEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// Reads events until the folder's watch ends; true for each batch that names the file.
void watchLoop(int fd, const std::string& name, const WatchHandler& handler) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bool changed = false;
        bool ended = false;
        for (const char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            ended = ended || (event->mask & kEndEvents) != 0;
            // An overflowed queue may have dropped the file's own event.
            changed = changed || (event->mask & IN_Q_OVERFLOW) != 0 ||
                      (event->len > 0 && name == event->name);
            p += sizeof(inotify_event) + event->len;
        }
        if (changed || ended)
            handler(WatchEvent::Changed);
        if (ended)
            return;
    }
}

} // namespace

bool watchFile(const std::filesystem::path& file, WatchHandler handler) {
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string folder = file.parent_path().string();
    if (::inotify_add_watch(fd, folder.c_str(), kNameEvents | kEndEvents | IN_ONLYDIR) < 0) {
        ::close(fd);
        return false;
    }
    auto run = [fd, name = file.filename().string(), handler = std::move(handler)] {
        watchLoop(fd, name, handler);
        ::close(fd);
        handler(WatchEvent::Lost);
    };
    if (tryStartThread(std::move(run)))
        return true;
    ::close(fd);
    return false;
}

} // namespace hubora
