#include "support/file_age.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

namespace hubora::test {

bool ageTwoDays(const std::filesystem::path& path) {
    const auto back = std::chrono::system_clock::now() - std::chrono::hours(48);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(back.time_since_epoch());
    const timespec times[2] = {{seconds.count(), 0}, {seconds.count(), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace hubora::test
