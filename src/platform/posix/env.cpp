#include "platform/env.h"

#include "core/text.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace hubora {

std::optional<std::string> getEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value || !isValidUtf8(value))
        return std::nullopt;
    return std::string(value);
}

std::uint32_t ownProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

std::optional<std::string> executablePath() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf)
        return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
}

std::optional<std::string> defaultLocalDataBase() {
    if (auto xdg = getEnv("XDG_DATA_HOME"); xdg && !xdg->empty())
        return xdg;
    if (auto home = getEnv("HOME"); home && !home->empty())
        return *home + "/.local/share";
    return std::nullopt;
}

std::optional<std::string> folderVariable(std::string_view name) {
    if (auto value = getEnv(name))
        return value;
    const auto home = getEnv("HOME");
    if (name == "USERPROFILE")
        return home;
    if (name == "APPDATA") {
        if (auto config = getEnv("XDG_CONFIG_HOME"); config && !config->empty())
            return config;
        if (home && !home->empty())
            return *home + "/.config";
    }
    return std::nullopt;
}

} // namespace hubora
