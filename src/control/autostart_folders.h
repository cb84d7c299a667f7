#pragma once
// What a freedesktop.org session starts, as start-up entries: the desktop entries of the
// autostart folders, switched through the user's folder only.

#include "control/startup_entries.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

// Appends the entries of `folders` (the user's first, then the system's) the session in
// `desktops` would consider: source "autostart_user" or "autostart_system" (a system folder has
// the file, whatever the user's folder holds), a bar and the file name.
void addAutostartEntries(const std::vector<std::filesystem::path>& folders,
                         const std::vector<std::string>& desktops, std::vector<StartupEntry>& out);

// The file name of such a source; nothing for any other source.
std::optional<std::string_view> autostartFileOf(std::string_view source);

// Switches the entry `id` by writing the user's file of that name; false for a name that is not a
// plain .desktop file, one that no folder has, or a write that failed.
bool toggleAutostartEntry(const std::vector<std::filesystem::path>& folders, std::string_view id,
                          bool on);

} // namespace hubora
