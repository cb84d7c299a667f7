#pragma once
// Where a freedesktop.org desktop (Linux and the like) keeps its programs, icons and the
// programs it starts with the session, as the XDG Base Directory variables say.

#include <filesystem>
#include <string>
#include <vector>

namespace hubora {

// A freedesktop.org desktop's folders, each list most important first. All empty where there
// is no such desktop: on Windows, and wherever the Windows folder variables are set, whose
// Start menus then are the programs.
struct FreedesktopPlaces {
    // "applications" in $XDG_DATA_HOME, then in each of $XDG_DATA_DIRS.
    std::vector<std::filesystem::path> applicationFolders;
    // Icon theme folders: ~/.icons, then "icons" in the data folders.
    std::vector<std::filesystem::path> iconFolders;
    // Icons outside any theme (/usr/share/pixmaps).
    std::vector<std::filesystem::path> pixmapFolders;
    // The user's icon theme when the settings name one; hicolor is every theme's last resort.
    std::vector<std::string> iconThemes;
    // $XDG_DATA_HOME/recently-used.xbel; empty where there is none.
    std::filesystem::path recentlyUsed;
    // "autostart" in $XDG_CONFIG_HOME (the user's, first), then in each of $XDG_CONFIG_DIRS.
    std::vector<std::filesystem::path> autostartFolders;
    // $XDG_CURRENT_DESKTOP, split at ':'.
    std::vector<std::string> currentDesktops;
};

// Read from the environment and the user's GTK settings.
FreedesktopPlaces readFreedesktopPlaces();

} // namespace hubora
