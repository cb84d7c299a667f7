#include "platform/freedesktop_places.h"

#include "core/key_file.h"
#include "core/paths.h"
#include "platform/env.h"
#include "platform/file_ops.h"

namespace hubora {
namespace {

// What desktops read for an unset or empty $XDG_DATA_DIRS.
constexpr std::string_view kDefaultDataDirs = "/usr/local/share/:/usr/share/";
constexpr std::string_view kDefaultConfigDirs = "/etc/xdg";
constexpr std::string_view kPixmaps = "/usr/share/pixmaps";

std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find(separator);
        if (end != 0)
            parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    return parts;
}

std::string variableOr(std::string_view name, std::string_view fallback) {
    const auto value = getEnv(name);
    return value && !value->empty() ? *value : std::string(fallback);
}

// The user's folder, then each absolute one of the list the variable `dirs` names.
std::vector<std::filesystem::path> baseFolders(const std::string& userFolder, std::string_view dirs,
                                               std::string_view defaultDirs) {
    std::vector<std::filesystem::path> folders{pathFromUtf8(userFolder)};
    for (const std::string& folder : splitAt(variableOr(dirs, defaultDirs), ':'))
        // Relative entries are not allowed there and would name the working folder.
        if (pathFromUtf8(folder).is_absolute())
            folders.push_back(pathFromUtf8(folder));
    return folders;
}

// The theme GTK desktops (GNOME, Xfce, Cinnamon, MATE) write to the user's settings file.
std::vector<std::string> userIconTheme(const std::string& configHome) {
    const auto text = readWholeFile(pathFromUtf8(configHome) / "gtk-3.0" / "settings.ini");
    if (!text)
        return {};
    auto theme = KeyFile::parse(*text).string("Settings", "gtk-icon-theme-name");
    if (!theme || theme->empty())
        return {};
    return {std::move(*theme)};
}

} // namespace

FreedesktopPlaces readFreedesktopPlaces() {
    // Windows has both; on Linux they point the agent at a Windows-shaped stand-in profile.
    const auto dataHome = defaultLocalDataBase();
    if (getEnv("APPDATA") || getEnv("ProgramData") || !dataHome)
        return {};
    const std::string home = variableOr("HOME", "");
    FreedesktopPlaces places;
    if (!home.empty())
        places.iconFolders.push_back(pathFromUtf8(home) / ".icons");
    for (const auto& folder : baseFolders(*dataHome, "XDG_DATA_DIRS", kDefaultDataDirs)) {
        places.applicationFolders.push_back(folder / "applications");
        places.iconFolders.push_back(folder / "icons");
    }
    places.pixmapFolders.push_back(pathFromUtf8(kPixmaps));
    places.recentlyUsed = pathFromUtf8(*dataHome) / "recently-used.xbel";
    const auto configHome = variableOr("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config");
    // Without a folder of the user's nothing could be switched, and the agent keeps to the
    // registry stand-in for its own autostart.
    if (pathFromUtf8(configHome).is_absolute()) {
        places.iconThemes = userIconTheme(configHome);
        for (const auto& folder : baseFolders(configHome, "XDG_CONFIG_DIRS", kDefaultConfigDirs))
            places.autostartFolders.push_back(folder / "autostart");
    }
    places.currentDesktops = splitAt(variableOr("XDG_CURRENT_DESKTOP", ""), ':');
    return places;
}

} // namespace hubora
