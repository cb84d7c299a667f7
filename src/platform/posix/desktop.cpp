#include "platform/desktop.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

namespace hubora {

// There is no portable notion of input idleness or a foreground window here.
std::optional<std::uint32_t> idleMilliseconds() { return std::nullopt; }
std::optional<std::uint32_t> foregroundProcessId() { return std::nullopt; }

std::optional<std::string> processImageName(std::uint32_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    char buf[PATH_MAX];
    const ssize_t n = ::readlink((proc + "/exe").c_str(), buf, sizeof buf);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) {
        const std::string path(buf, static_cast<std::size_t>(n));
        return path.substr(path.rfind('/') + 1);
    }
    // Other users' processes hide their executable; their command name still shows.
    std::ifstream comm(proc + "/comm");
    std::string name;
    if (!std::getline(comm, name) || name.empty())
        return std::nullopt;
    return name;
}

} // namespace hubora
