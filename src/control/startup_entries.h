#pragma once
// What Windows starts at sign-in: the Run keys and the Startup folders, and the approval values
// that switch each entry on or off. Entries themselves are never changed or deleted. On a
// freedesktop.org desktop also what the session starts, switched through the user's folder.

#include "platform/freedesktop_places.h"
#include "platform/registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct StartupEntry {
    std::string name;
    std::string command;
    std::string location;
    std::string source;
    bool enabled = true;

    bool operator==(const StartupEntry&) const = default;
};

// The two Startup folders; a folder whose base variable is not set is missing.
struct StartupFolders {
    std::optional<std::filesystem::path> user;   // under APPDATA
    std::optional<std::filesystem::path> common; // under ProgramData
    // A freedesktop.org session's autostart folders, the user's first; none elsewhere.
    std::vector<std::filesystem::path> autostart;
    std::vector<std::string> desktops; // the session's, for the entries' OnlyShowIn and NotShowIn
};

StartupFolders startupFoldersFromEnvironment(const FreedesktopPlaces& places);

// Every source in its fixed order, the session's autostart entries last; a source that cannot be
// read contributes nothing.
std::vector<StartupEntry> listStartupEntries(Registry& registry, const StartupFolders& folders);

std::string renderStartupEntries(const std::vector<StartupEntry>& entries);

// Writes the entry's 12-byte approval value, or for an autostart entry the user's file; false for
// an unknown source or a failed write.
bool toggleStartupEntry(Registry& registry, const StartupFolders& folders, std::string_view source,
                        std::string_view name, bool on);

// The `on` parameter: only "true" and "1" switch on.
bool isSwitchOn(const std::optional<std::string>& on);

} // namespace hubora
